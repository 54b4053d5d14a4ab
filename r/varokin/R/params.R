# Parameter tables as data frames: read one, start one from the template,
# check one with the program's own checks, and hand one to the program.

#' Read a parameter table
#'
#' Reads a parameter table (CSV, one parameter set per row, the columns of
#' a batch file by name, with `label` and `DispSD`) into a data frame, or a
#' fixed-width batch file through `varokin convert`, which gives the values
#' the program reads from it. A file whose first line holds a comma is taken
#' for a table, any other for a batch file.
#'
#' @param file The parameter table or batch file.
#' @return A data frame, one row per parameter set; `label` is character,
#'   `DispSD` numeric (`NA` where the table leaves it empty).
#' @seealso [vk_template()] to start one, [vk_check()] to check one,
#'   [vk_run()] to run one.
#' @export
vk_params <- function(file) {
  first <- readLines(file, n = 1, warn = FALSE)
  if (length(first) == 1 && grepl(",", first, fixed = TRUE)) {
    return(params_from_csv(file))
  }
  converted <- program_call(c("convert", normalizePath(file)), quiet = TRUE)
  params_from_csv(text = converted$stdout)
}

#' Start a parameter table from the template
#'
#' The template's five parameter sets as a table that runs as it is, from
#' `varokin template --table`; change its columns and rows as a data frame.
#'
#' @return A data frame of the template's sets, as [vk_params()] reads it.
#' @export
vk_template <- function() {
  dir <- tempfile("varokin-template-")
  dir.create(dir)
  on.exit(unlink(dir, recursive = TRUE))
  program_call(c("template", "--table", "template.csv"), wd = dir, quiet = TRUE)
  vk_params(file.path(dir, "template.csv"))
}

#' Check a parameter table with the program's checks
#'
#' Runs the checks `varokin run` makes before its first set (every column
#' of every set, the input files and the options) without running a set,
#' through `varokin tasks`. A problem is an R error of class
#' [varokin_failure] carrying the program's message, which names the row
#' and the column; the rows of a data frame are its row numbers.
#'
#' @inheritParams vk_run
#' @return The number of tasks (sets times replicates) a run would have,
#'   invisibly.
#' @export
vk_check <- function(params, replicates = 1, sets = NULL, source = NULL,
                     distribution = NULL, body_weights = FALSE, matrix = NULL) {
  input <- params_input(params)
  on.exit(input$cleanup())
  args <- c(
    "tasks", input$file,
    input_options(source, distribution, body_weights, matrix),
    count_option("--replicates", replicates), sets_option(sets)
  )
  result <- program_call(args, wd = input$wd, quiet = TRUE)
  invisible(as.integer(result$stdout[1]))
}

# A parameter table as R reads it: keywords as text, numbers as numbers,
# the optional text column `label` always as text and the optional number
# column `DispSD` always as numbers.
params_from_csv <- function(file = NULL, text = NULL) {
  args <- list(
    stringsAsFactors = FALSE, check.names = FALSE, na.strings = c("", "NA"),
    strip.white = TRUE, encoding = "UTF-8"
  )
  params <- if (is.null(text)) {
    do.call(utils::read.csv, c(list(file), args))
  } else {
    do.call(utils::read.csv, c(list(text = text), args))
  }
  if ("label" %in% names(params)) params$label <- as.character(params$label)
  if ("DispSD" %in% names(params)) params$DispSD <- as.numeric(params$DispSD)
  params
}

# The parameter file of a call: a data frame written as params.csv into a
# folder of its own, which the program then runs in, so that its messages
# name "params.csv row R" with R the data frame's row; a file name as it is.
params_input <- function(params) {
  if (is.data.frame(params)) {
    dir <- tempfile("varokin-params-")
    dir.create(dir)
    write_params(params, file.path(dir, "params.csv"))
    return(list(
      file = "params.csv", wd = dir, frame = params,
      cleanup = function() unlink(dir, recursive = TRUE)
    ))
  }
  if (!is.character(params) || length(params) != 1) {
    stop(varokin_condition(
      "params must be a data frame or the name of a parameter file",
      "varokin_usage"
    ))
  }
  list(
    file = normalizePath(params, mustWork = FALSE), wd = NULL,
    frame = NULL, cleanup = function() NULL
  )
}

# A data frame as the program reads a table: comma-separated, UTF-8, no
# row names, NA as an empty cell, numbers with up to 15 significant digits
# (every double that a table's single-precision columns hold reads back
# to the same value).
write_params <- function(params, file) {
  utils::write.csv(params, file, row.names = FALSE, na = "", fileEncoding = "UTF-8")
}

# The options of the opening answers that name input files.
input_options <- function(source, distribution, body_weights, matrix) {
  c(
    if (!is.null(source)) c("--source", source),
    if (!is.null(distribution)) c("--distribution", normalizePath(distribution, mustWork = FALSE)),
    if (isTRUE(body_weights)) "--body-weights",
    if (!is.null(matrix)) c("--matrix", normalizePath(matrix, mustWork = FALSE))
  )
}

count_option <- function(option, value) {
  if (is.null(value)) {
    return(character())
  }
  c(option, whole_number(value, option))
}

# A whole number as the program reads one: digits only, never 1e+05.
whole_number <- function(value, what) {
  if (!is.numeric(value) || length(value) != 1 || is.na(value) || value != round(value) || value < 0) {
    stop(varokin_condition(sprintf("%s must be one whole number, not %s", what, deparse(value)), "varokin_usage"))
  }
  sprintf("%.0f", value)
}

sets_option <- function(sets) {
  if (is.null(sets)) {
    return(character())
  }
  c("--sets", paste(vapply(sets, whole_number, "", what = "sets"), collapse = ","))
}
