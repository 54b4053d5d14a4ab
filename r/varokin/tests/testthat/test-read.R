# Tables read through datapackage.json, with the types it declares.

# A tables folder of one table `t` with the given fields and CSV lines.
tables_folder <- function(fields, lines, path = "t.csv", extra = list()) {
  dir <- withr::local_tempdir(.local_envir = parent.frame())
  resource <- c(list(name = "t", path = path, schema = list(fields = fields, missingValues = list(""))), extra)
  jsonlite::write_json(list(name = "x", resources = list(resource)), file.path(dir, "datapackage.json"),
                       auto_unbox = TRUE)
  writeLines(lines, file.path(dir, "t.csv"))
  dir
}

field <- function(name, type) list(name = name, type = type)

test_that("every table of a run is read with the types its datapackage.json declares", {
  run <- example_run()
  r_types <- c(integer = "integer", number = "double", boolean = "logical", string = "character")
  expect_setequal(names(vk_tables(run, character(), label = FALSE)), vk_table_names(run))
  for (resource in run$datapackage$resources) {
    table <- vk_table(run, resource$name, character(), label = FALSE)
    declared <- vapply(resource$schema$fields, function(f) f$name, "")
    expect_identical(names(table), declared, info = resource$name)
    for (f in resource$schema$fields) {
      column <- table[[f$name]]
      expected <- r_types[[f$type]]
      if (f$type == "integer" && is.double(column)) {
        # beyond R's integers: kept exact as doubles
        expect_true(all(column[!is.na(column)] == round(column[!is.na(column)])), info = f$name)
        expect_gt(max(abs(column), na.rm = TRUE), .Machine$integer.max)
      } else {
        expect_type(column, expected)
      }
    }
    lines <- length(readLines(file.path(run$tables_dir, resource$path))) - 1
    expect_equal(nrow(table), lines, info = resource$name)
  }
})

test_that("stream seeds beyond R's integers are exact, and empty cells are NA", {
  run <- example_run()
  sets <- vk_table(run, "sets")
  # The stream seeds of seed 1 that docs/parameters.md gives: set 1, set 2
  # and set 1 replicate 2.
  seed <- function(s, r) sets$stream_seed[sets$set == s & sets$replicate == r]
  expect_identical(seed(1, 1), 2817575695)
  expect_identical(seed(2, 1), 4184443277)
  expect_identical(seed(1, 2), 797806770)
  # DispSD is given for the third set (limited-dispersal) only.
  expect_true(all(is.na(sets$disp_sd_cells[sets$set != 3])))
  expect_true(all(sets$disp_sd_cells[sets$set == 3] == 2))
  expect_type(sets$constructed, "logical")
})

test_that("values are converted as declared, with INF, NaN, quotes and missing values", {
  dir <- tables_folder(
    list(field("n", "integer"), field("x", "number"), field("b", "boolean"), field("s", "string")),
    c("n,x,b,s", "1,0.5,true,\"a \"\"b\"\", c\"", ",INF,false,", "-3,-INF,,\"\"", "7,NaN,true,x", "8,1e-08,false,y")
  )
  table <- vk_table(vk_read(dir), "t")
  expect_identical(table$n, c(1L, NA, -3L, 7L, 8L))
  expect_identical(table$x, c(0.5, Inf, -Inf, NaN, 1e-08))
  expect_identical(table$b, c(TRUE, FALSE, NA, TRUE, FALSE))
  expect_identical(table$s, c("a \"b\", c", NA, NA, "x", "y"))
})

test_that("a table that is not what datapackage.json declares is an error naming table, row and column", {
  cases <- list(
    list(lines = c("n,x", "1,2", "2.5,3"), message = "table t row 2, column n: '2.5' is not an integer"),
    list(lines = c("n,x", "1,2", "3,abc"), message = "table t row 2, column x: 'abc' is not a number"),
    list(lines = c("n,x", "1,NA"), message = "table t row 1, column x: 'NA' is not a number"),
    list(lines = c("x,n", "1,2"), message = "table t: its columns (x, n) are not those datapackage.json declares (n, x)"),
    list(lines = c("n,x", "1,2,3"), message = "table t (")
  )
  for (case in cases) {
    dir <- tables_folder(list(field("n", "integer"), field("x", "number")), case$lines)
    expect_error(vk_table(vk_read(dir), "t"), case$message, fixed = TRUE, class = "varokin_table_error")
  }
  dir <- tables_folder(list(field("b", "boolean")), c("b", "yes"))
  expect_error(vk_table(vk_read(dir), "t"), "'yes' is not a boolean", class = "varokin_table_error")
})

test_that("a resource whose path leaves the tables folder is refused before anything is read", {
  for (path in c("../t.csv", "/etc/passwd", "a/../../t.csv")) {
    dir <- tables_folder(list(field("n", "integer")), c("n", "1"), path = path)
    expect_error(vk_read(dir), "has no path inside the tables folder", class = "varokin_table_error")
  }
  expect_error(vk_read(withr::local_tempdir()), "holds no tables", class = "varokin_table_error")
})

test_that("a run is read from its folder or its tables folder, and an unknown table names the tables", {
  run <- example_run()
  expect_equal(vk_read(run$tables_dir)$dir, run$dir)
  error <- expect_error(vk_table(run, "communities"), class = "varokin_table_error")
  expect_match(conditionMessage(error), "has no table 'communities'; its tables are sets, ")
})

test_that("each column of a parameter table has one column of the sets table", {
  run <- example_run()
  header <- names(read.csv(repository_file("examples", "params.csv"), nrows = 1, check.names = FALSE))
  columns <- varokin:::parameter_columns(run)
  expect_setequal(columns$parameter, setdiff(header, "label"))
  expect_false(anyDuplicated(columns$parameter) > 0)
  sets <- vk_table(run, "sets")
  given <- read.csv(repository_file("examples", "params.csv"), check.names = FALSE)
  # Columns whose value the set uses as given (not derived, not an empty
  # DispSD) match the file.
  for (p in c("SampA", "Method", "Birth", "SpecRate", "Disp", "Areal")) {
    column <- columns$column[columns$parameter == p]
    expect_equal(sets[[column]][sets$replicate == 1], given[[p]], tolerance = 1e-6, info = p)
  }
})

test_that("the label and the varied parameters are joined where the rows belong to a set", {
  run <- sweep_run()
  expect_equal(vk_varied(run), c("disp", "disp_sd_cells"))
  counts <- vk_table(run, "unit_counts")
  raw <- vk_table(run, "unit_counts", character(), label = FALSE)
  expect_equal(names(counts)[1:5], c("set", "replicate", "label", "disp", "disp_sd_cells"))
  expect_identical(counts[names(raw)], raw)
  sets <- vk_table(run, "sets")
  at <- match(paste(counts$set, counts$replicate), paste(sets$set, sets$replicate))
  expect_identical(counts$disp_sd_cells, sets$disp_sd_cells[at])
  expect_identical(counts$label, sets$label[at])
  # a parameter named as a column of the table comes as set_NAME
  species <- vk_table(run, "species", "species")
  expect_true(all(c("species", "set_species") %in% names(species)))
  expect_true(all(species$set_species == 8))
})
