# Reads the tidy tables of a varokin run with base R and checks them against
# vegan, set by set and replicate by replicate: the whole grid after the
# dynamics (species, Shannon, inverse Simpson, Evar, Fisher's alpha and the
# theta estimate, recomputed from its species' abundances), Fisher's alpha of
# the total sample and of each sample unit, the species in exactly k units and
# the species accumulation; then draws species-area and rank-abundance plots
# into a PDF.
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
grid_species <- read_table("grid_species")
community <- read_table("community")
curves <- read_table("sample_size_curves")
fits <- read_table("area_fits")

failures <- character()
check <- function(ok, what) {
  if (!isTRUE(ok)) failures <<- c(failures, what)
}

# The rows of a table that belong to set k, replicate r.
of <- function(table, k, r) table[table$set == k & table$replicate == r, , drop = FALSE]

# The site x species matrix of a set after the dynamics: one row per sample
# unit (units without individuals included), one column per species found.
site_by_species <- function(k, r) {
  units <- of(sets, k, r)$max_sa_units
  counts <- of(unit_counts, k, r)
  counts <- counts[counts$moment == "after_dynamics", ]
  counts$unit <- factor(counts$unit, levels = seq_len(units))
  m <- xtabs(count ~ unit + species, data = counts)
  matrix(as.numeric(m), nrow = nrow(m), dimnames = dimnames(m))
}

# The theta of the neutral sampling theory at which sum(theta / (theta + i)),
# i = 0 .. N - 1, is S: the row's estimate must give back its S.
ewens_species <- function(theta, n) sum(theta / (theta + seq(0, n - 1)))

# Smith and Wilson's Evar: 1 - 2/pi arctan(variance of ln abundance).
evar <- function(x) 1 - 2 / pi * atan(mean((log(x) - mean(log(x)))^2))

near <- function(a, b, tolerance) abs(a - b) <= tolerance * max(1, abs(b))

single_cell <- c("lin", "dep", "all")

for (i in seq_len(nrow(sets))) {
  s <- sets[i, ]
  k <- s$set
  r <- s$replicate
  where <- sprintf("set %d replicate %d", k, r)

  # The whole grid after the dynamics, from its species' abundances.
  grid <- of(community, k, r)
  grid <- grid[grid$community == "grid_after_dynamics", ]
  alive <- of(grid_species, k, r)$individuals
  if (nrow(grid) == 1) {
    check(specnumber(alive) == grid$species_richness, sprintf("%s: species on the whole grid", where))
    check(sum(alive) == grid$individuals, sprintf("%s: individuals on the whole grid", where))
    check(s$species_alive_at_end == grid$species_richness, sprintf("%s: species alive at the end", where))
    if (length(alive) > 1) {
      check(near(diversity(alive, "shannon"), grid$shannon_diversity, 1e-5),
            sprintf("%s: Shannon's H %.6f, vegan %.6f", where, grid$shannon_diversity, diversity(alive, "shannon")))
      check(near(diversity(alive, "invsimpson"), grid$simpson_diversity, 1e-5),
            sprintf("%s: inverse Simpson %.6f, vegan %.6f", where, grid$simpson_diversity,
                    diversity(alive, "invsimpson")))
      if (var(log(alive)) > 0) {
        check(near(evar(alive), grid$evar_evenness, 1e-5), sprintf("%s: Evar %.6f, in R %.6f", where,
                                                                    grid$evar_evenness, evar(alive)))
      }
    }
    # The program finds the first point of a grid of steps of 0.01 above the
    # root, vegan the root itself.
    if (sum(alive) > length(alive)) {
      alpha <- fisher.alpha(alive)
      check(abs(alpha - grid$fisher_alpha) <= 0.02,
            sprintf("%s: whole grid's Fisher's alpha %.4f, vegan %.4f", where, grid$fisher_alpha, alpha))
      check(near(ewens_species(grid$theta_estimate, sum(alive)), length(alive), 1e-9),
            sprintf("%s: theta estimate %.9g does not give back S = %d", where, grid$theta_estimate, length(alive)))
    }
  }

  total <- of(community, k, r)
  total <- total[total$community == "total_sample", ]
  if (nrow(total) == 0) next  # nothing was sampled in this set
  m <- site_by_species(k, r)
  sampled <- of(species_samples, k, r)
  sampled <- sampled[sampled$individuals_sampled > 0, ]

  # Fisher's alpha of the total sample.
  if (total$individuals > total$species_richness) {
    alpha <- fisher.alpha(sampled$individuals_sampled)
    check(abs(alpha - total$fisher_alpha) <= 0.02,
          sprintf("%s: Fisher's alpha %.4f, vegan %.4f", where, total$fisher_alpha, alpha))
  }
  check(nrow(sampled) == total$species_richness, sprintf("%s: species in the sample", where))

  # Fisher's alpha of each sample unit (the program gives 0 below 1 and 1000
  # where every individual is of its own species).
  units <- of(unit_measures, k, r)
  units <- units[units$moment == "after_dynamics", ]
  S <- rowSums(m > 0)
  N <- rowSums(m)
  for (u in which(N > S)) {
    # vegan finds no root for a unit of nearly as many species as individuals.
    alpha <- tryCatch(suppressWarnings(fisher.alpha(m[u, ])), error = function(e) NA)
    if (!is.na(alpha) && alpha > 1) {
      check(abs(alpha - units$fisher_alpha[units$unit == u]) <= 0.02,
            sprintf("%s unit %d: Fisher's alpha %.4f, vegan %.4f", where, u, units$fisher_alpha[units$unit == u],
                    alpha))
    }
  }

  # Species in exactly 1, 2, ... of all units, from the rebuilt matrix.
  all_curves <- of(curves, k, r)
  n <- max(all_curves$sample_units)
  curve <- all_curves[all_curves$sample_units == n, ]
  occupied <- tabulate(colSums(m[seq_len(n), , drop = FALSE] > 0), nbins = n)
  check(all(occupied == curve$species_in_k_units), sprintf("%s: species in exactly k units", where))

  if (s$method %in% single_cell) {
    # The matrix holds the individuals of the sample.
    found <- colSums(m)
    check(all(found[as.character(sampled$species)] == sampled$individuals_sampled),
          sprintf("%s: unit counts and sampled individuals", where))
    # The species accumulation against vegan's exact expectation over all
    # orders of the units. The program's curve is the mean of 20 orders made
    # by a few swaps each, which keep the last unit in place: with every unit
    # it is the species of all units; with k < n units, an estimate close to
    # the exact expectation over the orders of the first n - 1 units (within
    # two standard deviations).
    check(abs(curve$species_curve[n] - sum(colSums(m[seq_len(n), , drop = FALSE]) > 0)) < 1e-4,
          sprintf("%s: species of all units differ from the matrix's", where))
    if (n > 2) {
      exact <- specaccum(m[seq_len(n - 1), , drop = FALSE], method = "exact")
      check(all(abs(curve$species_curve[seq_len(n - 1)] - exact$richness) <= 2 * exact$sd + 0.05),
            sprintf("%s: species accumulation far from vegan's exact curve", where))
    }
  }
}

pdf(pdf_file, width = 10, height = 5)
for (i in seq_len(nrow(sets))) {
  k <- sets$set[i]
  r <- sets$replicate[i]
  all_curves <- of(curves, k, r)
  n <- max(c(0, all_curves$sample_units))
  if (n == 0) next
  curve <- all_curves[all_curves$sample_units == n, ]
  area <- of(sample_units, k, r)$sample_area_cells[curve$k]
  power <- of(fits, k, r)
  power <- power[power$sample_units == n & power$relationship == "species_area" & power$model == "power", ]
  par(mfrow = c(1, 2))
  plot(area, curve$species_curve, log = "xy", pch = 19, xlab = "area (cells)", ylab = "species",
       main = sprintf("Set %d, replicate %d: species-area (%s)", k, r, sets$method[i]))
  if (power$intercept > 0) {
    lines(area, power$intercept * area^power$slope, col = "firebrick")
    legend("topleft", bty = "n", legend = sprintf("S = %.3g A^%.3f, r2 = %.3f", power$intercept, power$slope,
                                                  power$r_squared))
  }
  placed <- sort(of(species, k, r)$placed_individuals, decreasing = TRUE)
  placed <- placed[placed > 0]
  alive <- sort(of(grid_species, k, r)$individuals, decreasing = TRUE)
  sampled <- sort(of(species_samples, k, r)$individuals_sampled, decreasing = TRUE)
  sampled <- sampled[sampled > 0]
  plot(seq_along(placed), placed, log = "y", pch = 19, xlab = "rank", ylab = "individuals",
       xlim = c(1, max(length(placed), length(alive), 1)), ylim = range(c(placed, alive, sampled)),
       main = sprintf("Set %d, replicate %d: rank-abundance", k, r))
  if (length(alive) > 0) points(seq_along(alive), alive, pch = 2, col = "darkorange")
  if (length(sampled) > 0) points(seq_along(sampled), sampled, pch = 1, col = "steelblue")
  legend("topright", bty = "n", pch = c(19, 2, 1), col = c("black", "darkorange", "steelblue"),
         legend = c("whole grid as placed", "whole grid after the dynamics", "sample after the dynamics"))
}
invisible(dev.off())

if (length(failures) > 0) {
  writeLines(failures, stderr())
  quit(status = 1)
}
cat(sprintf(paste("%d sets and replicates: the whole grid after the dynamics, Fisher's alpha and the species",
                  "accumulation agree with vegan; plots in %s\n"), nrow(sets), pdf_file))
