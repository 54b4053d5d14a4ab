# A run's folder: its tables read through datapackage.json, each column
# with the type the package declares, so that a table or column the
# program adds arrives without a change here.

#' Read the results of a varokin run
#'
#' Opens the result folder of a run (`varokin run --out DIR`, or a folder
#' `varokin merge` wrote): its `tables/datapackage.json` is read and
#' checked, and the tables are read when first asked for, through
#' [vk_table()] and [vk_tables()].
#'
#' @param dir The run's folder, or its `tables` folder.
#' @return A `varokin_run` object: `dir`, `tables_dir`, `datapackage` (the
#'   parsed `datapackage.json`) and, for a run made by [vk_run()], `params`,
#'   `seed`, `args`, `files` and `log` (the lines the program wrote on
#'   standard error). It has [print()][print.varokin_run],
#'   [summary()][summary.varokin_run] and [plot()][plot.varokin_run] methods.
#' @export
vk_read <- function(dir) {
  tables_dir <- if (file.exists(file.path(dir, "datapackage.json"))) dir else file.path(dir, "tables")
  descriptor <- file.path(tables_dir, "datapackage.json")
  if (!file.exists(descriptor)) {
    stop(table_error(sprintf("%s holds no tables: %s is missing", dir, descriptor)))
  }
  datapackage <- tryCatch(
    jsonlite::fromJSON(descriptor, simplifyVector = FALSE),
    error = function(e) stop(table_error(sprintf("%s is not valid JSON: %s", descriptor, conditionMessage(e))))
  )
  check_datapackage(datapackage, descriptor)
  structure(
    list(
      dir = normalizePath(dirname(normalizePath(tables_dir))),
      tables_dir = normalizePath(tables_dir),
      datapackage = datapackage,
      cache = new.env(parent = emptyenv())
    ),
    class = "varokin_run"
  )
}

#' One table of a run
#'
#' A table of the run as a data frame, every column of the type
#' `datapackage.json` declares: `integer` as R integers (as doubles, exact,
#' when a value is beyond R's integers, as stream seeds up to 4294967295
#' are), `number` as doubles (`INF`, `-INF` and `NaN` as R's), `boolean` as
#' logical, `string` as character; a declared missing value (an empty cell)
#' is `NA`. Tables whose rows belong to a set and replicate get the set's
#' `label` and the parameters named by `parameters` joined, after the
#' columns `set` and `replicate`; a parameter whose name the table already
#' has for a column of its own comes as `set_NAME`.
#'
#' @param run A `varokin_run` ([vk_run()], [vk_read()]).
#' @param name The table's name: `vk_table_names(run)` lists them.
#' @param parameters Columns of the `sets` table to join: by default the
#'   parameters that differ between the sets of the run ([vk_varied()]);
#'   `character()` joins none.
#' @param label Join the set's label.
#' @return A data frame.
#' @examples
#' \dontrun{
#' community <- vk_table(run, "community")
#' unit_counts <- vk_table(run, "unit_counts", character(), label = FALSE) # as in the file
#' }
#' @export
vk_table <- function(run, name, parameters = vk_varied(run), label = TRUE) {
  resource <- find_resource(run, name)
  table <- read_cached(run, resource)
  keys <- set_keys(resource)
  if (name == "sets" || is.null(keys)) {
    return(table)
  }
  join_sets(table, keys, raw_table(run, "sets"), c(if (isTRUE(label)) "label", parameters))
}

# A table as its file holds it, nothing joined.
raw_table <- function(run, name) read_cached(run, find_resource(run, name))

#' Every table of a run
#'
#' @inheritParams vk_table
#' @return A named list of data frames, one per table of `datapackage.json`,
#'   each as [vk_table()] returns it.
#' @export
vk_tables <- function(run, parameters = vk_varied(run), label = TRUE) {
  names <- vk_table_names(run)
  stats::setNames(lapply(names, function(name) vk_table(run, name, parameters, label)), names)
}

#' The names of a run's tables
#'
#' @inheritParams vk_table
#' @return The tables `datapackage.json` describes, in its order.
#' @export
vk_table_names <- function(run) {
  vapply(run$datapackage$resources, function(resource) resource$name, "")
}

#' The parameters that differ between the sets of a run
#'
#' The columns of the `sets` table that hold a parameter as the parameter
#' file gives it (a column whose description in `datapackage.json` names
#' the parameter, e.g. `"DispSD: standard deviation ..."` or
#' `"Areal as the parameter file gives it"`) and that take more than one
#' value among the run's sets: the varied columns of a sweep.
#'
#' @inheritParams vk_table
#' @return Column names of the `sets` table, in its order.
#' @export
vk_varied <- function(run) {
  sets <- raw_table(run, "sets")
  columns <- parameter_columns(run)$column
  varies <- vapply(columns, function(column) length(unique(sets[[column]])) > 1, TRUE)
  columns[varies]
}

# The columns of the sets table that hold a parameter as given, and the
# parameter's name in a parameter table. The sets table describes each of
# them by the parameter's name followed by ": " or " as the parameter file
# gives it"; the package's tests hold this against every column of a
# parameter table.
parameter_columns <- function(run) {
  fields <- find_resource(run, "sets")$schema$fields
  description <- vapply(fields, function(field) field$description %||% "", "")
  pattern <- "^([A-Za-z][A-Za-z0-9]*)(: | as the parameter file gives it)"
  given <- grepl(pattern, description)
  data.frame(
    column = vapply(fields[given], function(field) field$name, ""),
    parameter = sub(paste0(pattern, ".*$"), "\\1", description[given]),
    stringsAsFactors = FALSE
  )
}

`%||%` <- function(a, b) if (is.null(a)) b else a

table_error <- function(message) varokin_condition(message, "varokin_table_error")

# What the package relies on in datapackage.json: resources with a name, a
# CSV file inside the tables folder and fields with a name and a type.
check_datapackage <- function(datapackage, descriptor) {
  resources <- datapackage$resources
  if (!is.list(resources) || length(resources) == 0) {
    stop(table_error(sprintf("%s lists no resources", descriptor)))
  }
  for (resource in resources) {
    name <- resource$name
    if (!is.character(name) || length(name) != 1) {
      stop(table_error(sprintf("%s: a resource has no name", descriptor)))
    }
    path <- resource$path
    if (!is.character(path) || length(path) != 1 || !safe_path(path)) {
      stop(table_error(sprintf("%s: resource %s has no path inside the tables folder", descriptor, name)))
    }
    fields <- resource$schema$fields
    ok <- is.list(fields) && length(fields) > 0 && all(vapply(fields, function(field) {
      is.character(field$name) && is.character(field$type)
    }, TRUE))
    if (!ok) stop(table_error(sprintf("%s: resource %s has no fields with name and type", descriptor, name)))
  }
}

# A relative path that stays inside the folder: no absolute path, no "..".
safe_path <- function(path) {
  parts <- strsplit(path, "[/\\\\]")[[1]]
  nzchar(path) && !grepl("^([/\\\\]|[A-Za-z]:)", path) && !any(parts == "..")
}

find_resource <- function(run, name) {
  names <- vk_table_names(run)
  at <- match(name, names)
  if (is.na(at)) {
    stop(table_error(sprintf(
      "the run in %s has no table '%s'; its tables are %s", run$dir, name, paste(names, collapse = ", ")
    )))
  }
  run$datapackage$resources[[at]]
}

read_cached <- function(run, resource) {
  if (!exists(resource$name, envir = run$cache, inherits = FALSE)) {
    assign(resource$name, read_resource(run$tables_dir, resource), envir = run$cache)
  }
  get(resource$name, envir = run$cache, inherits = FALSE)
}

# One table: read as text in the declared dialect, its header checked
# against the declared fields, then every column converted to its type.
# Every row must have as many cells as there are fields (read.table would
# otherwise take an extra cell of the first row for a row name).
read_resource <- function(tables_dir, resource) {
  file <- file.path(tables_dir, resource$path)
  if (!file.exists(file)) stop(table_error(sprintf("table %s: %s is missing", resource$name, file)))
  dialect <- resource$dialect %||% list()
  fields <- resource$schema$fields
  names <- vapply(fields, function(field) field$name, "")
  header <- isTRUE(dialect$header %||% TRUE)
  sep <- dialect$delimiter %||% ","
  quote <- dialect$quoteChar %||% "\""
  failed <- function(e) stop(table_error(sprintf("table %s (%s): %s", resource$name, file, conditionMessage(e))))
  if (header) {
    found <- tryCatch(scan(file, what = "", sep = sep, quote = quote, nlines = 1, quiet = TRUE,
                           na.strings = character(), strip.white = FALSE, encoding = "UTF-8"), error = failed)
    if (!identical(found, names)) {
      stop(table_error(sprintf(
        "table %s: its columns (%s) are not those datapackage.json declares (%s)", resource$name,
        paste(found, collapse = ", "), paste(names, collapse = ", ")
      )))
    }
  }
  text <- if (length(readLines(file, n = header + 1, warn = FALSE)) <= header) {
    as.data.frame(stats::setNames(rep(list(character()), length(names)), names), optional = TRUE)
  } else {
    tryCatch(utils::read.table(file,
      header = FALSE, skip = as.integer(header), col.names = names, sep = sep, quote = quote,
      colClasses = "character", na.strings = character(), check.names = FALSE, comment.char = "",
      strip.white = FALSE, fill = FALSE, encoding = "UTF-8"
    ), error = failed)
  }
  missing <- unlist(resource$schema$missingValues %||% list(""))
  columns <- lapply(fields, function(field) {
    convert_column(text[[field$name]], field, missing, resource$name)
  })
  as.data.frame(stats::setNames(columns, names), stringsAsFactors = FALSE, optional = TRUE)
}

# A column of text as the type its field declares; a value that is not of
# that type is an error naming table, row and column (row 1: the first row
# after the header).
convert_column <- function(text, field, missing, table) {
  absent <- text %in% missing
  given <- text[!absent]
  bad <- function(ok, what) {
    if (all(ok)) {
      return(invisible())
    }
    first <- which(!absent)[which(!ok)[1]]
    stop(table_error(sprintf(
      "table %s row %d, column %s: '%s' is not %s", table, first, field$name, text[first], what
    )))
  }
  switch(field$type,
    integer = {
      values <- suppressWarnings(as.numeric(given))
      bad(grepl("^[+-]?[0-9]+$", given), "an integer")
      column <- rep(NA_real_, length(text))
      column[!absent] <- values
      if (all(abs(values) <= .Machine$integer.max)) as.integer(column) else column
    },
    number = {
      values <- suppressWarnings(as.numeric(given))
      bad(grepl("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$|^(NaN|INF|-INF)$", given), "a number")
      column <- rep(NA_real_, length(text))
      column[!absent] <- values
      column
    },
    boolean = {
      true <- unlist(field$trueValues %||% list("true", "True", "TRUE", "1"))
      false <- unlist(field$falseValues %||% list("false", "False", "FALSE", "0"))
      bad(given %in% c(true, false), "a boolean")
      column <- rep(NA, length(text))
      column[!absent] <- given %in% true
      column
    },
    {
      column <- text
      column[absent] <- NA_character_
      column
    }
  )
}

# The fields that tie a table's rows to a row of the sets table, and the
# sets' fields they refer to; NULL for a table without such a key.
set_keys <- function(resource) {
  for (key in resource$schema$foreignKeys %||% list()) {
    if (identical(key$reference$resource, "sets")) {
      return(list(fields = unlist(key$fields), reference = unlist(key$reference$fields)))
    }
  }
  NULL
}

# The table with the chosen columns of its set joined after its key
# columns; the table's rows keep their order.
join_sets <- function(table, keys, sets, columns) {
  columns <- unique(columns[columns %in% names(sets)])
  if (length(columns) == 0) {
    return(table)
  }
  row_key <- do.call(paste, c(unname(as.list(table[keys$fields])), sep = "\r"))
  set_key <- do.call(paste, c(unname(as.list(sets[keys$reference])), sep = "\r"))
  at <- match(row_key, set_key)
  joined <- sets[at, columns, drop = FALSE]
  rownames(joined) <- NULL
  clash <- names(joined) %in% names(table)
  names(joined)[clash] <- paste0("set_", names(joined)[clash])
  first <- match(keys$fields, names(table))
  before <- seq_len(max(first))
  cbind(table[before], joined, table[-before])
}
