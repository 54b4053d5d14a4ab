# The matrices and abundance vectors the package returns, held against
# vegan's own computations and against the program's tables.

skip_if_not_installed("vegan")

# Every set and replicate of a run, with its total sample row.
tasks_of <- function(run) {
  sets <- vk_table(run, "sets")
  lapply(seq_len(nrow(sets)), function(i) sets[i, ])
}

community_row <- function(run, task, community) {
  rows <- vk_table(run, "community", character(), label = FALSE)
  rows[rows$set == task$set & rows$replicate == task$replicate & rows$community == community, ]
}

vegan_diversity <- c(sha = "shannon", simp = "invsimpson")
single_cell <- c("lin", "dep", "all")

test_that("Fisher's alpha, richness and diversity of every set and replicate agree with vegan", {
  run <- example_run()
  for (task in tasks_of(run)) {
    what <- sprintf("set %d replicate %d", task$set, task$replicate)
    total <- community_row(run, task, "total_sample")
    if (nrow(total) == 0) next
    sampled <- vk_abundances(run, task$set, task$replicate, "total_sample")
    expect_equal(vegan::specnumber(sampled), total$species_richness, info = what)
    expect_equal(sum(sampled), total$individuals, info = what)
    if (task$div_ind %in% names(vegan_diversity)) {
      expect_equal(vegan::diversity(sampled, vegan_diversity[[task$div_ind]]), total$diversity,
                   tolerance = 1e-5, info = what)
    }
    # The program takes the first point of a grid of steps of 0.01 above
    # the root; vegan the root itself.
    if (total$individuals > total$species_richness) {
      expect_lte(abs(vegan::fisher.alpha(sampled) - total$fisher_alpha), 0.02)
    }
    m <- vk_site_species(run, task$set, task$replicate)
    units <- vk_table(run, "unit_measures", character(), label = FALSE)
    units <- units[units$set == task$set & units$replicate == task$replicate & units$moment == "after_dynamics", ]
    expect_equal(unname(vegan::specnumber(m)), units$species_richness[match(rownames(m), units$unit)], info = what)
    expect_equal(unname(rowSums(m)), units$individuals[match(rownames(m), units$unit)], info = what)
    for (u in which(rowSums(m) > vegan::specnumber(m))) {
      alpha <- vegan::fisher.alpha(m[u, ])
      if (alpha > 1) expect_lte(abs(alpha - units$fisher_alpha[units$unit == as.integer(rownames(m)[u])]), 0.02)
    }
    if (task$method %in% single_cell) {
      # Each unit is a cell of its own: the matrix holds the whole sample.
      expect_equal(colSums(m)[names(sampled)], sampled, info = what)
    }
  }
})

test_that("the species in exactly k units and the species accumulation agree with vegan", {
  run <- example_run()
  curves <- vk_table(run, "sample_size_curves", character(), label = FALSE)
  for (task in tasks_of(run)) {
    what <- sprintf("set %d replicate %d", task$set, task$replicate)
    mine <- curves[curves$set == task$set & curves$replicate == task$replicate, ]
    if (nrow(mine) == 0) next
    n <- max(mine$sample_units)
    curve <- mine[mine$sample_units == n, ]
    m <- vk_site_species(run, task$set, task$replicate)[seq_len(n), , drop = FALSE]
    expect_equal(tabulate(colSums(m > 0), nbins = n), curve$species_in_k_units, info = what)
    if (task$method %in% single_cell) {
      # The program's curve is the mean of 20 orders of the units made by a
      # few swaps each, which keep the last unit in place: with every unit it
      # is all species found, before that close to vegan's exact expectation
      # over the other units (not over all units: a species found only in
      # the last unit would lift that one).
      expect_equal(curve$species_curve[n], sum(colSums(m) > 0), tolerance = 1e-6, info = what)
      if (n > 1) {
        exact <- vegan::specaccum(m[-n, , drop = FALSE], method = "exact")
        k <- seq_len(n - 1)
        expect_true(all(abs(curve$species_curve[k] - exact$richness) <= 2 * exact$sd + 0.05), info = what)
      }
    }
  }
})

test_that("the matrix is the unit counts of its moment, every unit a row, a moment it lacks named", {
  run <- example_run()
  counts <- vk_table(run, "unit_counts", character(), label = FALSE)
  units <- vk_table(run, "sample_units", character(), label = FALSE)
  for (moment in c("before_dynamics", "after_dynamics")) {
    m <- vk_site_species(run, 3, 2, moment)
    mine <- counts[counts$set == 3 & counts$replicate == 2 & counts$moment == moment, ]
    expect_equal(rownames(m), as.character(sort(units$unit[units$set == 3 & units$replicate == 2])))
    expect_equal(sum(m), sum(mine$count))
    expect_equal(m[cbind(as.character(mine$unit), as.character(mine$species))], mine$count)
    expect_type(m, "integer")
  }
  expect_error(vk_site_species(run, 3, 2, "progress_report"),
               "set 3 replicate 2 has no unit counts at the moment 'progress_report'; its moments are after_dynamics, before_dynamics",
               fixed = TRUE, class = "varokin_usage")
  # The succession study reports at several cycles: one is chosen.
  error <- expect_error(vk_site_species(run, 2, 1, "progress_report"), class = "varokin_usage")
  expect_match(conditionMessage(error), "choose one with cycle =")
  cycle <- sort(unique(counts$cycle[counts$set == 2 & counts$moment == "progress_report"]))[2]
  expect_gt(sum(vk_site_species(run, 2, 1, "progress_report", cycle = cycle)), 0)
  expect_error(vk_site_species(run, 4, 1), "has no set 4 replicate 1", class = "varokin_usage")
})

test_that("the abundances of the community as placed are the species table's", {
  run <- example_run()
  placed <- vk_abundances(run, 1, 2, "placed")
  species <- vk_table(run, "species", character(), label = FALSE)
  mine <- species[species$set == 1 & species$replicate == 2 & species$placed_individuals > 0, ]
  expect_equal(unname(placed), mine$placed_individuals)
  expect_equal(names(placed), as.character(mine$species))
  expect_equal(sum(placed), community_row(run, list(set = 1, replicate = 2), "placed")$individuals)
})

test_that("where the sample is the whole grid, the grid after the dynamics is the total sample", {
  # Method all with SampA the grid side: every cell is a sample unit.
  run <- sweep_run()
  community <- vk_table(run, "community", character(), label = FALSE)
  measures <- setdiff(names(community), c("set", "replicate", "community", "sampled_area_cells"))
  for (task in tasks_of(run)) {
    what <- sprintf("set %d replicate %d", task$set, task$replicate)
    grid <- vk_abundances(run, task$set, task$replicate, "grid_after_dynamics")
    expect_equal(grid, vk_abundances(run, task$set, task$replicate, "total_sample"), info = what)
    expect_equal(grid, colSums(vk_site_species(run, task$set, task$replicate))[names(grid)], info = what)
    row <- community_row(run, task, "grid_after_dynamics")
    total <- community_row(run, task, "total_sample")
    expect_equal(nrow(row), 1)
    for (measure in measures) expect_identical(row[[measure]], total[[measure]], info = paste(what, measure))
    expect_equal(row$species_richness, task$species_alive_at_end, info = what)
  }
})

test_that("the whole grid after the dynamics agrees with vegan on its abundances, for every replicate", {
  run <- example_run()
  for (task in tasks_of(run)) {
    what <- sprintf("set %d replicate %d", task$set, task$replicate)
    grid <- vk_abundances(run, task$set, task$replicate, "grid_after_dynamics")
    row <- community_row(run, task, "grid_after_dynamics")
    expect_type(grid, "integer")
    expect_equal(vegan::specnumber(grid), row$species_richness, info = what)
    expect_equal(sum(grid), row$individuals, info = what)
    expect_equal(vegan::diversity(grid, "shannon"), row$shannon_diversity, tolerance = 1e-5, info = what)
    expect_equal(vegan::diversity(grid, "invsimpson"), row$simpson_diversity, tolerance = 1e-5, info = what)
    # The program takes the first point of a grid of steps of 0.01 above
    # the root; vegan the root itself.
    alpha <- vegan::fisher.alpha(grid)
    expect_true(row$fisher_alpha >= alpha - 1e-4 && row$fisher_alpha <= alpha + 0.0101, info = what)
    # Smith and Wilson's Evar, and the theta estimate, which must give back S
    # as the expectation of the Ewens sampling formula.
    if (stats::var(log(grid)) > 0) {
      expect_equal(1 - 2 / pi * atan(mean((log(grid) - mean(log(grid)))^2)), row$evar_evenness, tolerance = 1e-5)
    }
    expect_equal(sum(row$theta_estimate / (row$theta_estimate + seq(0, sum(grid) - 1))), length(grid),
                 tolerance = 1e-9, info = what)
    # The placed row is the community before the dynamics, not this one.
    expect_equal(sum(vk_abundances(run, task$set, task$replicate, "placed")),
                 community_row(run, task, "placed")$individuals, info = what)
  }
  # Species born during the dynamics are in the whole grid's abundances.
  placed <- vk_table(run, "species", character(), label = FALSE)
  grid_species <- vk_table(run, "grid_species", character(), label = FALSE)
  expect_true(any(!paste(grid_species$set, grid_species$replicate, grid_species$species) %in%
                    paste(placed$set, placed$replicate, placed$species)))
})
