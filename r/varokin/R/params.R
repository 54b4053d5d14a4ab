# Parameter tables as data frames: read one, start one from the template,
# check one with the program's own checks, and hand one to the program.

#' Read a parameter table
#'
#' Reads a parameter table (one parameter set per row, the columns of a
#' batch file by name, with `label` and `DispSD`) into a data frame, or a
#' fixed-width batch file through `varokin convert`, which gives the values
#' the program reads from it.
#'
#' A table may be written in any of the dialects the program reads, which
#' are those of R's writers: commas (`write.csv`), semicolons with the
#' decimal comma (`write.csv2`, and spreadsheets in many locales) or tabs
#' (`write.table(sep = "\t")`, with its `\"` quotes), in UTF-8 with or
#' without a byte-order mark. The separator is decided from the header
#' line as the program decides it: the one whose fields name the most of
#' the program's columns (their names come from `varokin template
#' --table`); a file where none names a column is a batch file. Reading
#' gives the values as R reads them; whether the program accepts every
#' value of every set is what [vk_check()] says, with the program's own
#' reader and messages (for a table written by hand in an unusual way,
#' that is the authority).
#'
#' @param file The parameter table or batch file.
#' @return A data frame, one row per parameter set; `label` is character,
#'   `DispSD` numeric (`NA` where the table leaves it empty); unnamed
#'   columns without values (a separator at the end of each line) are left
#'   out, as the program leaves them out.
#' @seealso [vk_template()] to start one, [vk_check()] to check one,
#'   [vk_run()] to run one.
#' @export
vk_params <- function(file) {
  lines <- readLines(file, warn = FALSE, encoding = "UTF-8")
  if (length(lines) > 0) lines[1] <- sub("^\ufeff", "", lines[1])
  separator <- if (length(lines) > 0) table_separator(lines[1]) else NULL
  if (is.null(separator)) {
    converted <- program_call(c("convert", normalizePath(file)), quiet = TRUE)
    return(params_from_csv(text = converted$stdout))
  }
  params_from_csv(text = lines, separator = separator)
}

# The separator of a table's header line, as the program decides it: of
# comma, semicolon and tab, the one that splits the line into at least two
# fields of which the most name a column; NULL when none names one.
table_separator <- function(header) {
  names <- table_column_names()
  best <- NULL
  most <- 0
  for (separator in c(",", ";", "\t")) {
    fields <- tryCatch(scan(text = header, what = "", sep = separator, quote = "\"", quiet = TRUE,
                            na.strings = character(), strip.white = TRUE),
                       error = function(e) character())
    named <- sum(fields %in% names)
    if (length(fields) >= 2 && named > most) {
      best <- separator
      most <- named
    }
  }
  best
}

# The columns a parameter table may name: those of the template's table,
# and DispSD, the optional column it leaves out. Asked of the program once
# per session.
table_column_names <- function() {
  if (is.null(package_cache$columns)) {
    dir <- tempfile("varokin-template-")
    dir.create(dir)
    on.exit(unlink(dir, recursive = TRUE))
    program_call(c("template", "--table", "template.csv"), wd = dir, quiet = TRUE)
    header <- scan(file.path(dir, "template.csv"), what = "", sep = ",", nlines = 1, quiet = TRUE)
    package_cache$columns <- unique(c(header, "DispSD"))
  }
  package_cache$columns
}

package_cache <- new.env(parent = emptyenv())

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
# column `DispSD` always as numbers. With semicolons a number may have a
# decimal comma (where it has no point, as the program reads it); with
# tabs a quote inside a quoted field may be written \" (as write.table
# writes it).
params_from_csv <- function(file = NULL, text = NULL, separator = ",") {
  if (!is.null(file)) text <- readLines(file, warn = FALSE, encoding = "UTF-8")
  if (separator == "\t") text <- gsub("\\\\\"", "\"\"", text)
  params <- utils::read.table(
    text = text, header = TRUE, sep = separator, quote = "\"", colClasses = "character",
    check.names = FALSE, na.strings = character(), strip.white = TRUE, comment.char = "",
    encoding = "UTF-8"
  )
  empty <- vapply(params, function(column) all(column == ""), TRUE)
  params <- params[!(names(params) == "" & empty)]
  for (name in setdiff(names(params), "label")) {
    column <- params[[name]]
    column[column %in% c("", "NA")] <- NA
    if (separator == ";") {
      comma <- !is.na(column) & !grepl(".", column, fixed = TRUE)
      column[comma] <- sub(",", ".", column[comma], fixed = TRUE)
    }
    params[[name]] <- utils::type.convert(column, as.is = TRUE, na.strings = "NA")
  }
  if ("label" %in% names(params)) params$label[params$label %in% c("", "NA")] <- NA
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
