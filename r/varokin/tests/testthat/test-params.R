# Parameter tables: read, checked by the program, handed to it.

test_that("a bad table is an R error with the program's message naming row and column", {
  skip_without_program()
  sets <- rbind(small_set("a"), small_set("b"), small_set("c"))
  cases <- list(
    list(column = "Method", value = "lni",
         message = "params.csv row 3, column Method: 'lni' is not one of seq, dep, ind, oct, lin, all"),
    list(column = "SampA", value = 7, message = "params.csv row 3, column SampA:")
  )
  for (case in cases) {
    bad <- sets
    bad[[case$column]][3] <- case$value
    for (call in list(function() vk_check(bad), function() vk_run(bad, quiet = TRUE))) {
      error <- expect_error(call(), class = "varokin_failure")
      expect_equal(error$status, 2)
      expect_true(startsWith(conditionMessage(error), case$message), info = conditionMessage(error))
    }
  }
  expect_equal(vk_check(sets, replicates = 4), 12L)
  expect_equal(vk_check(sets, replicates = 2, sets = c(1, 3)), 4L)
})

test_that("a table read into R and written back runs as the file itself", {
  skip_without_program()
  file <- repository_file("examples", "params.csv")
  params <- vk_params(file)
  expect_equal(nrow(params), length(readLines(file)) - 1)
  expect_type(params$label, "character")
  expect_type(params$DispSD, "double")
  from_file <- vk_run(file, seed = 3, quiet = TRUE)
  from_frame <- vk_run(params, seed = 3, quiet = TRUE)
  for (table in list.files(from_file$tables_dir, "[.]csv$")) {
    expect_identical(readLines(file.path(from_frame$tables_dir, table)),
                     readLines(file.path(from_file$tables_dir, table)), info = table)
  }
})

test_that("a table in any dialect of R's writers reads as the program reads it", {
  skip_without_command("expand")
  dir <- withr::local_tempdir()
  sets <- rbind(small_set("a, \"quoted\"; text"), small_set("b", disp_sd = 1.5), small_set(NA, spec_rate = 0.0025))
  files <- c(comma = file.path(dir, "comma.csv"), semicolon = file.path(dir, "semicolon.csv"),
             tab = file.path(dir, "tab.tsv"))
  utils::write.csv(sets, files[["comma"]], row.names = FALSE, na = "")
  utils::write.csv2(sets, files[["semicolon"]], row.names = FALSE, na = "")
  utils::write.table(sets, files[["tab"]], sep = "\t", row.names = FALSE, na = "")
  expect_true(any(grepl("0,0025", readLines(files[["semicolon"]]), fixed = TRUE)))
  for (dialect in names(files)) {
    read <- vk_params(files[[dialect]])
    expect_equal(read, sets, ignore_attr = TRUE, info = dialect)
    expect_type(read$label, "character")
    expect_equal(vk_check(files[[dialect]]), 3L, info = dialect)
  }
  # What the program ran from each file is the same: the tables of the sets.
  tables <- lapply(files, function(f) {
    readLines(file.path(vk_run(f, seed = 2, quiet = TRUE, sets = 3)$tables_dir, "sets.csv"))
  })
  expect_identical(tables$semicolon, tables$comma)
  expect_identical(tables$tab, tables$comma)
  # A byte-order mark and unnamed empty columns (a separator at the end of
  # every line) change nothing.
  lines <- readLines(files[["comma"]])
  marked <- file.path(dir, "marked.csv")
  writeBin(c(as.raw(c(0xef, 0xbb, 0xbf)), charToRaw(paste0(paste0(lines, ","), "\n", collapse = ""))), marked)
  expect_equal(vk_params(marked), sets, ignore_attr = TRUE)
})

test_that("a batch file reads as the values the program reads from it", {
  skip_without_program()
  batch <- vk_params(repository_file("examples", "batch.txt"))
  expect_gt(nrow(batch), 0)
  expect_true(all(c("Areal", "Method", "Disp") %in% names(batch)))
  expect_type(batch$Method, "character")
})

test_that("the template table runs as it is", {
  skip_without_command("template", "--table")
  template <- vk_template()
  expect_equal(nrow(template), 5)
  expect_equal(vk_check(template), 5L)
})

test_that("a sweep is the program's: every base row for every combination, the first column slowest", {
  skip_without_command("expand")
  base <- rbind(small_set("a"), small_set("b"))
  sweep <- vk_sweep(base, DispSD = c(0.5, 2), SpecRate = vk_range(1e-4, 1e-2, 3, "log"))
  expect_equal(nrow(sweep), 2 * 2 * 3)
  expect_equal(sweep$DispSD, rep(rep(c(0.5, 2), each = 3), 2))
  expect_equal(sweep$SpecRate, rep(c(1e-4, 1e-3, 1e-2), 4), tolerance = 1e-6)
  error <- expect_error(vk_sweep(base, Dispersal = 1), class = "varokin_failure")
  expect_match(conditionMessage(error), "Dispersal")
})

test_that("a range is the sweep maker's text; numbers are written as write.csv writes them", {
  expect_equal(unclass(vk_range(1e-4, 0.01, 5, "log")), "1e-04:0.01:log:5")
  expect_equal(unclass(vk_range(0.5, 8, 5)), "0.5:8:lin:5")
  expect_equal(varokin:::vary_text(c(0.5, 1, 2)), "0.5,1,2")
  expect_equal(varokin:::vary_text(c("p", "r")), "p,r")
  expect_error(vk_range(1, 2, 2.5), class = "varokin_usage")
})
