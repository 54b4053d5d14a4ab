# Reads the tidy tables of a varokin run with base R, rebuilds the site x
# species matrix of every set, checks Fisher's alpha and the species
# accumulation against vegan, and draws species-area and rank-abundance
# plots into a PDF.
#
# Usage: Rscript examples/analysis.R [TABLES_DIR [PDF]]
#   TABLES_DIR  the tables folder of a run (default examples/out/tables)
#   PDF         the plots (default analysis.pdf beside TABLES_DIR)

suppressPackageStartupMessages(library(vegan))

args <- commandArgs(trailingOnly = TRUE)
tables_dir <- if (length(args) >= 1) args[1] else "examples/out/tables"
pdf_file <- if (length(args) >= 2) args[2] else file.path(dirname(tables_dir), "analysis.pdf")

read_table <- function(name) {
  read.csv(file.path(tables_dir, paste0(name, ".csv")), stringsAsFactors = FALSE)
}
sets <- read_table("sets")
unit_counts <- read_table("unit_counts")
unit_measures <- read_table("unit_measures")
sample_units <- read_table("sample_units")
species <- read_table("species")
species_samples <- read_table("species_samples")
community <- read_table("community")
curves <- read_table("sample_size_curves")
fits <- read_table("area_fits")

failures <- character()
check <- function(ok, what) {
  if (!isTRUE(ok)) failures <<- c(failures, what)
}

# The site x species matrix of a set after the dynamics: one row per sample
# unit (units without individuals included), one column per species found.
site_by_species <- function(k) {
  units <- sets$max_sa_units[sets$set == k]
  counts <- unit_counts[unit_counts$set == k & unit_counts$moment == "after_dynamics", ]
  counts$unit <- factor(counts$unit, levels = seq_len(units))
  m <- xtabs(count ~ unit + species, data = counts)
  matrix(as.numeric(m), nrow = nrow(m), dimnames = dimnames(m))
}

single_cell <- c("lin", "dep", "all")

for (k in sets$set) {
  s <- sets[sets$set == k, ]
  total <- community[community$set == k & community$community == "total_sample", ]
  if (nrow(total) == 0) next  # nothing was sampled in this set
  m <- site_by_species(k)
  sampled <- species_samples[species_samples$set == k & species_samples$individuals_sampled > 0, ]

  # Fisher's alpha of the total sample. The program finds the first point
  # of a grid of steps of 0.01 above the root, vegan the root itself.
  if (total$individuals > total$species_richness) {
    alpha <- fisher.alpha(sampled$individuals_sampled)
    check(abs(alpha - total$fisher_alpha) <= 0.02,
          sprintf("set %d: Fisher's alpha %.4f, vegan %.4f", k, total$fisher_alpha, alpha))
  }
  check(nrow(sampled) == total$species_richness, sprintf("set %d: species in the sample", k))

  # Fisher's alpha of each sample unit (the program gives 0 below 1 and 1000
  # where every individual is of its own species).
  units <- unit_measures[unit_measures$set == k & unit_measures$moment == "after_dynamics", ]
  S <- rowSums(m > 0)
  N <- rowSums(m)
  for (u in which(N > S)) {
    alpha <- fisher.alpha(m[u, ])
    if (alpha > 1) {
      check(abs(alpha - units$fisher_alpha[units$unit == u]) <= 0.02,
            sprintf("set %d unit %d: Fisher's alpha %.4f, vegan %.4f", k, u, units$fisher_alpha[units$unit == u], alpha))
    }
  }

  # Species in exactly 1, 2, ... of all units, from the rebuilt matrix.
  n <- max(curves$sample_units[curves$set == k])
  curve <- curves[curves$set == k & curves$sample_units == n, ]
  occupied <- tabulate(colSums(m[seq_len(n), , drop = FALSE] > 0), nbins = n)
  check(all(occupied == curve$species_in_k_units), sprintf("set %d: species in exactly k units", k))

  if (s$method %in% single_cell) {
    # The matrix holds the individuals of the sample.
    found <- colSums(m)
    check(all(found[as.character(sampled$species)] == sampled$individuals_sampled),
          sprintf("set %d: unit counts and sampled individuals", k))
    # The species accumulation against vegan's exact expectation over all
    # orders of the units: equal with every unit, and elsewhere within two
    # standard deviations. The program's curve is the mean of 20 orders made
    # by a few swaps each, which keep the last unit in place, so it is an
    # estimate close to the expectation rather than the expectation itself.
    exact <- specaccum(m[seq_len(n), , drop = FALSE], method = "exact")
    check(abs(curve$species_curve[n] - exact$richness[n]) < 1e-4,
          sprintf("set %d: species of all units differ from vegan's", k))
    check(all(abs(curve$species_curve - exact$richness) <= 2 * exact$sd + 0.05),
          sprintf("set %d: species accumulation far from vegan's exact curve", k))
  }
}

pdf(pdf_file, width = 10, height = 5)
for (k in sets$set) {
  n <- max(c(0, curves$sample_units[curves$set == k]))
  if (n == 0) next
  curve <- curves[curves$set == k & curves$sample_units == n, ]
  area <- sample_units$sample_area_cells[sample_units$set == k][curve$k]
  power <- fits[fits$set == k & fits$sample_units == n & fits$relationship == "species_area" & fits$model == "power", ]
  par(mfrow = c(1, 2))
  plot(area, curve$species_curve, log = "xy", pch = 19, xlab = "area (cells)", ylab = "species",
       main = sprintf("Set %d: species-area (%s)", k, sets$method[sets$set == k]))
  if (power$intercept > 0) {
    lines(area, power$intercept * area^power$slope, col = "firebrick")
    legend("topleft", bty = "n", legend = sprintf("S = %.3g A^%.3f, r2 = %.3f", power$intercept, power$slope,
                                                  power$r_squared))
  }
  placed <- sort(species$placed_individuals[species$set == k], decreasing = TRUE)
  placed <- placed[placed > 0]
  sampled <- sort(species_samples$individuals_sampled[species_samples$set == k], decreasing = TRUE)
  sampled <- sampled[sampled > 0]
  plot(seq_along(placed), placed, log = "y", pch = 19, xlab = "rank", ylab = "individuals",
       ylim = range(c(placed, sampled)), main = sprintf("Set %d: rank-abundance", k))
  if (length(sampled) > 0) points(seq_along(sampled), sampled, pch = 1, col = "steelblue")
  legend("topright", bty = "n", pch = c(19, 1), col = c("black", "steelblue"),
         legend = c("community as placed", "sample after the dynamics"))
}
invisible(dev.off())

if (length(failures) > 0) {
  writeLines(failures, stderr())
  quit(status = 1)
}
cat(sprintf("%d sets: Fisher's alpha and the species accumulation agree with vegan; plots in %s\n",
            nrow(sets), pdf_file))
