# The report: one PNG per figure and a Markdown page with a verdict line per
# check, its prediction, statistic, tolerance and the compared values.

# Error bars from lo to hi at x (a bar of length 0 is left out silently).
error_bars <- function(x, lo, hi, length = 0.03, ...) {
  keep <- hi > lo
  if (any(keep)) arrows(x[keep], lo[keep], x[keep], hi[keep], angle = 90,
                        code = 3, length = length, ...)
}

png_open <- function(dir, name, width = 1000, height = 420) {
  png(file.path(dir, name), width = width, height = height, res = 100)
}

figure_ewens <- function(ed, dir) {
  png_open(dir, "ewens_richness.png", height = 380)
  par(mfrow = c(1, length(ed)), mar = c(4, 4, 3, 1))
  for (e in ed) {
    s <- seq_along(e$pmf); shown <- which(e$pmf > 1e-4 | tabulate(e$S, e$J) > 0)
    xs <- range(shown, e$S)
    observed <- tabulate(e$S, e$J) / length(e$S)
    plot(s, observed, type = "h", lwd = 3, col = "grey60", xlim = xs,
         ylim = c(0, max(observed, e$pmf) * 1.1), xlab = "species S",
         ylab = "share of runs",
         main = sprintf("SpecRate %g: theta %.2f", e$rate, e$theta))
    lines(s, e$pmf, col = "firebrick", lwd = 2)
    lines(s, ewens_richness(e$J, e$printed), col = "steelblue", lty = 2)
    legend("topright", bty = "n", cex = 0.8,
           legend = c(sprintf("%d runs", length(e$S)), "Ewens, theta of the cell",
                      sprintf("Ewens, printed theta %g", e$printed)),
           col = c("grey60", "firebrick", "steelblue"), lty = c(1, 1, 2),
           lwd = c(3, 2, 1))
  }
  invisible(dev.off())
}

figure_estimates <- function(check, ed, dir) {
  png_open(dir, "ewens_estimates.png", width = 700, height = 420)
  par(mar = c(4, 4, 2, 1))
  it <- check$items
  rate <- rep(vapply(ed, `[[`, 0, "rate"), each = 2)
  alpha <- grepl("alpha", it$item)
  th <- vapply(ed, `[[`, 0, "theta"); pr <- vapply(ed, `[[`, 0, "printed")
  r <- unique(rate)
  shown <- c(th, pr, it$lower, it$upper)
  plot(r, th, log = "xy", type = "b", pch = 4,
       ylim = range(shown[is.finite(shown) & shown > 0]) * c(0.8, 1.2),
       xlab = "SpecRate", ylab = "theta", main = "Estimates from S and J against theta")
  lines(r, pr, type = "b", lty = 2, col = "steelblue", pch = 1)
  off <- c(0.97, 1.03)
  for (k in 1:2) {
    sel <- if (k == 1) alpha else !alpha
    points(rate[sel] * off[k], it$observed[sel], pch = 16, col = c("firebrick", "darkgreen")[k])
    error_bars(rate[sel] * off[k], it$lower[sel], it$upper[sel],
               col = c("firebrick", "darkgreen")[k])
    points(rate[sel] * off[k], it$predicted[sel], pch = 3)
  }
  legend("topleft", bty = "n", cex = 0.85,
         legend = c("theta of the cell, 1/F - 1", "printed theta, 2 J SpecRate",
                    "mean Fisher's alpha (95% CI)", "mean theta_estimate of the tables (95% CI)",
                    "predicted mean over Ewens' P(S)"),
         pch = c(4, 1, 16, 16, 3), col = c("black", "steelblue", "firebrick",
                                           "darkgreen", "black"))
  invisible(dev.off())
}

figure_octaves <- function(check, ed, dir) {
  png_open(dir, "ewens_octaves.png", height = 380)
  par(mfrow = c(1, length(ed)), mar = c(5, 4, 3, 1))
  for (e in ed) {
    it <- check$items[grepl(sprintf("SpecRate %g,", e$rate), check$items$item, fixed = TRUE), ]
    lab <- sub(".*, ", "", sub(" individuals", "", it$item))
    x <- barplot(it$predicted, names.arg = lab, las = 2, col = "mistyrose",
                 ylim = c(0, max(it$upper) * 1.1), ylab = "species",
                 main = sprintf("SpecRate %g: species per octave", e$rate))
    points(x, it$observed, pch = 16)
    error_bars(x, it$lower, it$upper)
  }
  invisible(dev.off())
}

identity_curve <- function(J, birth, rate, F0, times, naive = FALSE) {
  fac <- identity_factors(J, birth, rate, naive)
  vapply(times, function(t) identity_after(F0, cycles_to_goal(J, t, 2 * fac$births), fac), 0)
}

# Observed means with their intervals at each time, and the recursion as a
# line (dotted: births and deaths one at a time instead of in batches).
plot_identity <- function(rows, items, main, ylab, drift = FALSE) {
  cols <- c("firebrick", "steelblue", "darkgreen", "purple")
  show <- if (drift) function(F) 1 - F else identity
  curves <- unique(rows$curve)
  times <- exp(seq(log(min(rows$ind_fac) * 0.7), log(max(rows$ind_fac) * 1.3),
                   length.out = 100))
  plot(NA, xlim = range(times), ylim = c(0, 1), log = "x",
       xlab = "IndFac (individuals handled / J)", ylab = ylab, main = main)
  for (k in seq_along(curves)) {
    r <- rows[rows$curve == curves[k], ]
    p <- r[1, ]
    lines(times, show(identity_curve(p$J, p$birth, p$rate, p$F0, times)),
          col = cols[k], lwd = 2)
    if (p$birth > 0)
      lines(times, show(identity_curve(p$J, p$birth, p$rate, p$F0, times, TRUE)),
            col = cols[k], lty = 3)
    it <- items[match(unique(r$label), items$item), ]
    t <- r$ind_fac[match(it$item, r$label)]
    points(t, it$observed, pch = 16, col = cols[k])
    error_bars(t, it$lower, it$upper, col = cols[k])
  }
  legend("topleft", bty = "n", cex = 0.8, legend = curves,
         col = cols[seq_along(curves)], lwd = 2)
}

figure_identity <- function(moran, batches, dir) {
  png_open(dir, "identity.png")
  par(mfrow = c(1, 2), mar = c(4, 4, 3, 1), cex.main = 0.95)
  plot_identity(moran$rows, moran$check$items,
                "Moran cell of 1000, SpecRate 0.01", "pair identity F (mean, 95% CI)")
  plot_identity(batches$rows, batches$check$items,
                "Births in batches (dotted: one at a time)",
                "pair identity F (mean, 95% CI)")
  invisible(dev.off())
}

figure_drift <- function(drift, neutral, dir) {
  png_open(dir, "drift.png")
  par(mfrow = c(1, 2), mar = c(4, 4, 3, 1), cex.main = 0.95)
  plot_identity(drift$rows[drift$rows$ind_fac < 1000, ], drift$check$items,
                "Pure drift, 10 species of 10 (dotted: one at a time)",
                "heterozygosity H = 1 - F (mean, 95% CI)", drift = TRUE)
  it <- neutral$items[!is.na(neutral$items$z), ]
  plot(seq_len(nrow(it)), it$observed, pch = 16, ylim = range(it$lower, it$upper, 10),
       xaxt = "n", xlab = "species within each time (Birth 0, then 0.5)",
       ylab = "mean abundance (95% CI)", main = "Every species' mean abundance")
  error_bars(seq_len(nrow(it)), it$lower, it$upper, length = 0.02)
  abline(h = 10, col = "firebrick")
  invisible(dev.off())
}

figure_events <- function(rows, dir) {
  png_open(dir, "events.png", width = 800, height = 450)
  par(mar = c(4, 4, 3, 1))
  r <- rows[rows$birth == 0.1, ]
  per <- tapply(r$events / r$steps, r$rate, mean)
  rates <- as.numeric(names(per))
  grid <- seq(0.0005, max(rates) * 1.02, length.out = 2000)
  rule <- vapply(grid, function(v) {
    e <- speciation_events(101, 1000, 0.1, v); e$fixed + e$extra }, 0)
  plot(grid, rule, type = "s", col = "firebrick", lwd = 2, ylim = c(0, max(rule, per) + 0.5),
       xlab = "SpecRate", ylab = "speciation events per cycle",
       main = "Cell of 1000, Birth 0.1 (101 births per cycle)")
  lines(grid, f32_mul(f32_mul(1000, 0.1), grid), lty = 2, col = "steelblue")
  points(rates, per, pch = 16)
  special <- c(0.00995, 0.0101, 0.0198, 0.0199)
  text(special, per[as.character(special)], labels = special, pos = c(2, 4, 2, 4), cex = 0.7)
  legend("topleft", bty = "n", cex = 0.85,
         legend = c("observed (mean over replicates)", "the floor rule",
                    "N x Birth x SpecRate, the console's mean new species per cycle"),
         pch = c(16, NA, NA), lty = c(NA, 1, 2), col = c("black", "firebrick", "steelblue"))
  invisible(dev.off())
}

figure_dispersal <- function(dd, dir) {
  png_open(dir, "dispersal.png", width = 1100, height = 330)
  par(mfrow = c(1, 4), mar = c(6.5, 4, 3, 1))
  lab <- factor(dd$label, levels = unique(dd$label))
  titles <- c(richness = "mean cell richness", beta = "Whittaker's beta",
              z = "species-area z", decay = "distance decay (-slope)")
  for (m in names(titles))
    boxplot(dd[[m]] ~ lab, main = titles[[m]], xlab = "", ylab = "", las = 2,
            col = "grey90")
  invisible(dev.off())
}

figure_fission <- function(fd, dir) {
  png_open(dir, "fission.png", width = 800, height = 380)
  par(mfrow = c(1, 3), mar = c(4, 4, 3, 1))
  mode <- factor(sub(" mutation", "", sub("random ", "", fd$mode)))
  boxplot(fd$singletons ~ mode, main = "share of singletons", xlab = "", ylab = "", col = "grey90")
  boxplot(fd$evenness ~ mode, main = "Pielou evenness", xlab = "", ylab = "", col = "grey90")
  boxplot(fd$richness ~ mode, main = "species", xlab = "", ylab = "", col = "grey90")
  invisible(dev.off())
}

fmt <- function(x) ifelse(is.na(x), "", formatC(x, digits = 4, format = "g"))

verdict_line <- function(ch) {
  detail <- switch(ch$kind,
    statistical = sprintf("Holm-adjusted p %s (raw %s)", fmt(ch$p_holm), fmt(ch$p)),
    ordering = sprintf("largest p %s", fmt(max(ch$items$p))),
    exact = "exact")
  sprintf("%s **%s** %s: %s", if (ch$verdict) "PASS" else "FAIL", ch$id, ch$title, detail)
}

write_report <- function(checks, timings, dir, header) {
  lines <- c("# Verification of the neutral dynamics", "", header, "",
    "Every prediction is computed by the suite from the formulas in [docs/model.md](../../docs/model.md);",
    "statistical checks are corrected by Holm over the suite (family-wise 0.0027, |z| = 3 for one test),",
    "orderings need every one-sided test below 0.001, counting rules hold exactly.", "",
    "## Verdicts", "", paste0("- ", vapply(checks, verdict_line, ""), collapse = NULL), "")
  for (ch in checks) {
    it <- ch$items
    table <- c("| item | observed | lower | upper | predicted | z | p |",
               "|---|---:|---:|---:|---:|---:|---:|",
               sprintf("| %s | %s | %s | %s | %s | %s | %s |", it$item, fmt(it$observed),
                       fmt(it$lower), fmt(it$upper), fmt(it$predicted), fmt(it$z), fmt(it$p)))
    lines <- c(lines, sprintf("## %s: %s", ch$id, ch$title), "",
      verdict_line(ch), "",
      sprintf("- Prediction: %s", ch$prediction),
      sprintf("- Statistic: %s", ch$statistic),
      sprintf("- Tolerance: %s", ch$tolerance),
      sprintf("- Replicates: %s", ch$replicates),
      if (nzchar(ch$note)) sprintf("- Note: %s", ch$note),
      "", table, "",
      if (!is.null(ch$figure)) c(sprintf("![%s](figures/%s)", ch$title, ch$figure), ""))
  }
  lines <- c(lines, "## Runs", "", "| group | sets | replicates | seconds |", "|---|---:|---:|---:|",
             sprintf("| %s | %d | %d | %s |", timings$group, timings$sets, timings$replicates,
                     fmt(timings$seconds)))
  writeLines(lines, file.path(dir, "report.md"))
}
