# Runs from R: options as arguments, the run object, its methods.

test_that("the example and a small sweep with replicates run from R and come back as data frames", {
  example <- example_run()
  sets <- vk_table(example, "sets")
  expect_equal(nrow(sets), 3 * 2)
  expect_equal(example$seed, 1)
  expect_true(all(file.exists(example$files)))
  expect_true(any(grepl("random seed 1$", example$log)))

  sweep <- sweep_run()
  sets <- vk_table(sweep, "sets")
  expect_equal(sets$set, rep(1:3, each = 3))
  expect_equal(sets$replicate, rep(1:3, 3))
  expect_equal(sets$label, rep(c("kernel-0.5", "kernel-2", "uniform"), each = 3))
  community <- vk_table(sweep, "community")
  expect_true(all(c("label", "disp", "disp_sd_cells", "species_richness") %in% names(community)))
})

test_that("set.seed() makes a run repeatable; sets and replicates are options", {
  skip_without_program()
  params <- small_set(ind_fac = 1)
  params <- rbind(params, small_set("b", ind_fac = 1), small_set("c", ind_fac = 1))
  set.seed(11)
  first <- vk_run(params, sets = c(1, 3), replicates = 2, quiet = TRUE)
  set.seed(11)
  again <- vk_run(params, sets = c(1, 3), replicates = 2, quiet = TRUE)
  expect_equal(first$seed, again$seed)
  expect_identical(vk_table(first, "community"), vk_table(again, "community"))
  expect_equal(unique(vk_table(first, "sets")$set), c(1L, 3L))
  expect_equal(max(vk_table(first, "sets")$replicate), 2L)
})

test_that("a folder with results is refused without force; resume on a complete run changes nothing", {
  skip_without_program()
  out <- withr::local_tempdir()
  run <- vk_run(small_set(ind_fac = 1), out = out, seed = 5, quiet = TRUE, force = TRUE)
  error <- expect_error(vk_run(small_set(ind_fac = 1), out = out, seed = 5, quiet = TRUE),
                        class = "varokin_failure")
  expect_equal(error$status, 2)
  expect_match(conditionMessage(error), "already holds the results of a run")
  expect_equal(error$out, normalizePath(out))
  before <- readLines(file.path(run$tables_dir, "community.csv"))
  again <- vk_run(small_set(ind_fac = 1), out = out, resume = TRUE, quiet = TRUE)
  expect_identical(readLines(file.path(again$tables_dir, "community.csv")), before)
  expect_null(again$seed)
})

test_that("print names sets, replicates, seed, what varies, the verdicts and the folder", {
  run <- sweep_run()
  text <- capture.output(print(run))
  expect_match(text[1], sprintf("^varokin run: 3 sets x 3 replicates [(]9 tasks[)], seed 7, engine fast, varokin %s$",
                                vk_version()))
  expect_true(any(grepl("1 kernel-0.5, 2 kernel-2, 3 uniform", text, fixed = TRUE)))
  expect_true(any(grepl("varied: +disp, disp_sd_cells", text)))
  expect_true(any(grepl(run$dir, text, fixed = TRUE)))
  verdicts <- grep("equilibrium:", text, value = TRUE)
  counts <- table(vk_table(run, "sets")$richness_verdict)
  for (v in names(counts)) expect_match(verdicts, sprintf("%d %s", counts[[v]], v))
  # The seed is the program's record of the run (datapackage.json), exact
  # beyond R's integers, also for a run read from its folder.
  read <- vk_read(run$dir)
  expect_match(capture.output(print(read))[1], ", seed 7, ")
  big <- read
  big$datapackage$provenance$seed <- "4294967295"
  expect_match(capture.output(print(big))[1], ", seed 4294967295, ")
  expect_match(capture.output(print(summary(read)))[1], "(seed 7)", fixed = TRUE)
})

test_that("the equilibrium verdicts are the program's, with the numbers they are drawn from", {
  run <- sweep_run()
  eq <- vk_equilibrium(run)
  sets <- vk_table(run, "sets")
  expect_equal(names(eq)[1:5], c("set", "replicate", "label", "disp", "disp_sd_cells"))
  for (column in c("species_alive_at_end", "richness_verdict", "richness_change", "richness_spread",
                   "console_species_at_equilibrium")) {
    expect_identical(eq[[column]], sets[[column]], info = column)
  }
  expect_true(all(eq$richness_verdict %in% c("levelled_off", "still_rising", "still_falling", "not_judged")))
  # The verdict's rule (docs/equilibrium.md) on the numbers beside it.
  judged <- eq[eq$richness_verdict != "not_judged", ]
  level <- abs(judged$richness_change) <= 2 * judged$richness_spread | abs(judged$richness_change) < 1
  expect_equal(judged$richness_verdict == "levelled_off", level)
  # Each set's series ends where the grid after the dynamics is, or before.
  series <- vk_table(run, "grid_series", character(), label = FALSE)
  last <- series[!duplicated(paste(series$set, series$replicate), fromLast = TRUE), ]
  expect_equal(nrow(last), nrow(sets))
  expect_true(all(series$cycle[!duplicated(paste(series$set, series$replicate))] == 0))
})

test_that("summary gives each set's means and spread over its replicates, from the tables", {
  run <- sweep_run()
  s <- summary(run)
  expect_equal(s$set, 1:3)
  expect_equal(s$replicates, c(3L, 3L, 3L))
  expect_equal(s$disp_sd_cells, c(0.5, 2, NA))
  community <- vk_table(run, "community")
  total <- community[community$community == "total_sample" & community$set == 2, ]
  expect_equal(s$sample_species_mean[2], mean(total$species_richness))
  expect_equal(s$sample_species_sd[2], sd(total$species_richness))
  fits <- vk_table(run, "area_fits")
  z <- fits$slope[fits$set == 3 & fits$relationship == "species_area" & fits$model == "power" &
                  fits$sample_units == max(fits$sample_units[fits$set == 3])]
  expect_equal(s$z_mean[3], mean(z))
  expect_output(print(s), "means and sd over the replicates")
})

test_that("the plots draw the tables' curves and abundances", {
  run <- sweep_run()
  grDevices::pdf(NULL)
  on.exit(grDevices::dev.off())
  drawn <- plot(run, "species_area", set = 2)
  curves <- vk_table(run, "sample_size_curves", character(), label = FALSE)
  largest <- curves[curves$set == 2 & curves$sample_units == 36, ]
  expect_equal(nrow(drawn), nrow(largest))
  expect_equal(drawn$species, largest$species_curve)
  expect_equal(drawn$area_cells, rep(1:36, 3))
  ranked <- plot(run, "rank_abundance", set = 1, replicate = 2)
  sampled <- ranked[ranked$community == "total_sample", ]
  expect_equal(sampled$individuals, sort(unname(vk_abundances(run, 1, 2, "total_sample")), decreasing = TRUE))
  series <- plot(run, "equilibrium", set = 1)
  mine <- vk_table(run, "grid_series", character(), label = FALSE)
  mine <- mine[mine$set == 1, ]
  expect_equal(nrow(series), nrow(mine))
  expect_equal(series$species_alive, mine$species_alive)
  sets <- vk_table(run, "sets")
  total <- sets$total_individuals[match(paste(1, series$replicate), paste(sets$set, sets$replicate))]
  expect_equal(series$ind_fac, series$individuals_handled / total)
  handled <- sets$individuals_handled[match(paste(1, series$replicate), paste(sets$set, sets$replicate))]
  expect_true(all(series$individuals_handled <= handled))
  expect_gte(max(series$ind_fac), 5) # IndFac 5: the goal, reached in the last cycle
  alpha <- plot(run, "equilibrium", set = 2, replicate = 3, measure = "fisher_alpha")
  expect_equal(unique(alpha$replicate), 3L)
  expect_error(plot(run, "equilibrium", measure = "richness"), "measure must be one of", class = "varokin_usage")
})
