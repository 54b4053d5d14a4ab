# The program itself: where it is, and one call of it. Every other function
# of the package reaches varokin through program_call().

#' The varokin program the package calls
#'
#' The package holds no copy of the simulation: it runs the program built
#' from the repository. `vk_program()` says which one, looking in turn at
#' `options(varokin.path)`, the environment variable `VAROKIN` and the
#' `PATH`. The first of the three that is set is used; when it does not name
#' an executable file, that is an error (a misspelt path is not passed over
#' in favour of another program).
#'
#' @return The program's path, with the attribute `found_by` saying which of
#'   the three gave it.
#' @examples
#' \dontrun{
#' options(varokin.path = "~/varokin/build/varokin")
#' vk_program()
#' }
#' @export
vk_program <- function() {
  option <- getOption("varokin.path")
  if (!is.null(option) && nzchar(option[1])) {
    return(checked_program(option[1], "options(varokin.path)"))
  }
  variable <- Sys.getenv("VAROKIN", "")
  if (nzchar(variable)) {
    return(checked_program(variable, "the environment variable VAROKIN"))
  }
  on_path <- Sys.which("varokin")
  if (nzchar(on_path)) {
    return(checked_program(unname(on_path), "the PATH"))
  }
  stop(varokin_condition(
    paste(
      "the varokin program was not found: set options(varokin.path = \"/path/to/varokin\"),",
      "or the environment variable VAROKIN, or put varokin on the PATH",
      "(the repository's README says how to build it)"
    ),
    "varokin_not_found"
  ))
}

checked_program <- function(path, found_by) {
  path <- path.expand(path)
  if (!file.exists(path) || dir.exists(path) || file.access(path, 1) != 0) {
    stop(varokin_condition(
      sprintf("%s names '%s', which is not an executable file", found_by, path),
      "varokin_not_found"
    ))
  }
  structure(normalizePath(path), found_by = found_by)
}

#' The version of the varokin program
#'
#' @return The version as `varokin --version` prints it, e.g. `"0.1.0"`.
#' @export
vk_version <- function() {
  line <- program_call("--version", quiet = TRUE)$stdout
  sub("^varokin ([^ \n]+).*$", "\\1", line[1])
}

# A condition of the package's own: class `class`, then varokin_error.
varokin_condition <- function(message, class = NULL, ...) {
  structure(
    class = c(class, "varokin_error", "error", "condition"),
    list(message = message, call = NULL, ...)
  )
}

#' Errors of the varokin program
#'
#' A call of the program that ends with a status other than 0 is an R error
#' of class `varokin_failure` (and `varokin_error`). Its message is the
#' program's own one-line message (the last line it wrote on standard
#' error), for example
#' `params.csv row 3, column Method: 'lni' is not one of seq, dep, ind, oct, lin, all`;
#' a parameter table given as a data frame is written as `params.csv`, so
#' its rows are the data frame's rows. The condition also carries
#' `status` (the exit status: 2 for a usage or input problem found before
#' any set ran, 1 for a set that stopped part-way, 130 or 143 for a run
#' stopped by a signal), `stderr` (every line the program wrote there),
#' `args` (the command line) and, for a run, `out` (its result folder,
#' which keeps the complete sets).
#'
#' @name varokin_failure
#' @examples
#' \dontrun{
#' p <- vk_template()
#' p$Method[3] <- "lni"
#' e <- tryCatch(vk_check(p), varokin_failure = function(e) e)
#' conditionMessage(e)
#' e$status
#' }
NULL

varokin_failure <- function(status, stderr, args, out = NULL) {
  lines <- stderr[nzchar(stderr)]
  message <- if (length(lines) > 0) {
    lines[length(lines)]
  } else {
    sprintf("varokin %s ended with status %d and no message", args[1], status)
  }
  varokin_condition(message, "varokin_failure",
    status = status, stderr = stderr, args = args, out = out
  )
}

# Runs the program with `args` in the folder `wd`. Standard error is shown
# line by line as messages while the program runs (unless quiet), so a long
# run shows its progress as R shows messages; suppressMessages() silences
# it. Returns the lines of standard output and standard error; a status
# other than 0 is a varokin_failure.
program_call <- function(args, wd = NULL, quiet = FALSE, out = NULL) {
  program <- vk_program()
  show <- if (quiet) NULL else function(line, process) message(line)
  result <- processx::run(program, args,
    wd = wd, error_on_status = FALSE, stderr_line_callback = show,
    cleanup_tree = TRUE
  )
  stdout <- split_lines(result$stdout)
  stderr <- split_lines(result$stderr)
  if (result$status != 0) stop(varokin_failure(result$status, stderr, args, out))
  list(stdout = stdout, stderr = stderr)
}

split_lines <- function(text) {
  if (!nzchar(text)) {
    return(character())
  }
  strsplit(sub("\n$", "", text), "\n", fixed = TRUE)[[1]]
}
