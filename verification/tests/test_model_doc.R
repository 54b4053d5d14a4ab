# The figures of docs/model.md that follow from the formulas (the theta of
# a cell, its events per step, the time to equilibrium, Fisher's alpha and
# the distance of the Moran cell from Ewens' formula) are recomputed here.
# Run: Rscript verification/tests/test_model_doc.R
here <- local({
  args <- commandArgs(trailingOnly = FALSE)
  f <- sub("^--file=", "", args[grepl("^--file=", args)])
  normalizePath(file.path(dirname(f), ".."))
})
source(file.path(here, "R", "float32.R"))
source(file.path(here, "R", "theory.R"))
source(file.path(here, "R", "cases.R"))
doc <- readLines(file.path(here, "..", "docs", "model.md"))

failures <- 0; passed <- 0
expect <- function(ok, what) {
  if (isTRUE(all(ok))) passed <<- passed + 1
  else { failures <<- failures + 1; cat("FAIL:", what, "\n") }
}

cell_rows <- grep("^\\| J [0-9]+, `Birth` [0-9.]+, `SpecRate` [0-9.]+", doc, value = TRUE)
for (line in cell_rows) {
  m <- regmatches(line, regexec("^\\| J ([0-9]+), `Birth` ([0-9.]+), `SpecRate` ([0-9.]+)", line))[[1]]
  J <- as.numeric(m[2]); birth <- as.numeric(m[3]); rate <- as.numeric(m[4])
  cells <- trimws(strsplit(line, "\\|")[[1]])[-1]
  values <- as.numeric(cells[-1])
  fac <- identity_factors(J, birth, rate)
  tau <- relaxation_ind_fac(J, birth, rate)
  if (length(values) == 4) {        # births, events, theta, printed theta
    events <- fac$events$fixed + fac$events$extra
    expect(values[1] == fac$births && abs(values[2] - f32(events)) < 1e-6 &&
           abs(values[3] - theta_of_cell(fac)) <= 0.05 &&
           abs(values[4] - 2 * J * rate) < 1e-9, paste("theta row:", line))
  } else {                          # e-fold, to within 1%
    shown <- sub(".*\\(θ ([0-9.]+)\\).*", "\\1", cells[1])
    expect(values[1] == round(tau) && values[2] == signif(tau * log(100), 2) &&
           abs(as.numeric(shown) - theta_of_cell(fac)) <= 0.05,
           paste("equilibrium row:", line))
  }
}
expect(length(cell_rows) >= 15, "the two tables of cells are found")

# "10.2 for theta = 10.0": Fisher's alpha averaged over Ewens' P(S).
fac <- identity_factors(1000, 0, 0.01); theta <- theta_of_cell(fac)
p <- ewens_richness(1000, theta); k <- which(p > 1e-15)
expect(abs(sum(p[k] * fisher_alpha(k, 1000)) / sum(p[k]) - 10.2) < 0.05 &&
       grepl("10.2 for θ = 10.0", paste(doc, collapse = " ")),
       "Fisher's alpha of a Moran cell at theta 10")

# "a total variation of 0.0006, 0.0013 and 0.0044 at theta = 5, 10 and 30".
tv <- vapply(c(0.005, 0.01, 0.03), function(v) {
  fac <- identity_factors(1000, 0, v)
  sum(abs(ewens_richness(1000, theta_of_cell(fac)) -
          moran_cell_richness(1000, fac$events$extra))) / 2
}, 0)
expect(grepl(sprintf("variation of %.4f, %.4f and %.4f", tv[1], tv[2], tv[3]),
             paste(doc, collapse = " ")),
       sprintf("total variation %.4f %.4f %.4f as the guide says", tv[1], tv[2], tv[3]))

cat(sprintf("%d passed, %d failed\n", passed, failures))
quit(status = if (failures > 0) 1 else 0)
