# Sweeps: the program's sweep maker, `varokin expand`, so that a sweep made
# in R and one made at the shell are the same table.

#' Make a sweep table
#'
#' Every row of `params` for every combination of the values of the varied
#' columns (the first varied column varying slowest), each row labelled
#' with its own label and the values it was given, as `varokin expand`
#' makes it; the program refuses a column that does not exist or a value the
#' column does not allow, with the messages of its table reader (an R error
#' of class [varokin_failure]).
#'
#' @param params The base table: a data frame or a parameter file.
#' @param ... The varied columns, by name: a vector of values
#'   (`Disp = c(0.5, 1)`) or a range made by [vk_range()]
#'   (`SpecRate = vk_range(1e-4, 1e-2, 5, "log")`).
#' @return The sweep table, a data frame as [vk_params()] reads one.
#' @examples
#' \dontrun{
#' sweep <- vk_sweep(vk_template()[2, ],
#'   DispSD = c(0.5, 1, 2), SpecRate = vk_range(1e-4, 1e-2, 3, "log")
#' )
#' }
#' @export
vk_sweep <- function(params, ...) {
  varied <- list(...)
  if (length(varied) == 0 || is.null(names(varied)) || any(!nzchar(names(varied)))) {
    stop(varokin_condition(
      "vk_sweep() needs the varied columns by name, e.g. DispSD = c(0.5, 1, 2)",
      "varokin_usage"
    ))
  }
  vary <- unlist(Map(function(column, values) c("--vary", paste0(column, "=", vary_text(values))),
                     names(varied), varied), use.names = FALSE)
  input <- params_input(params)
  on.exit(input$cleanup())
  result <- program_call(c("expand", input$file, vary), wd = input$wd, quiet = TRUE)
  params_from_csv(text = result$stdout)
}

#' A range of values for a sweep
#'
#' `n` values from `from` to `to`, spaced evenly (`"lin"`) or by equal
#' factors (`"log"`), in the form the program's sweep maker reads
#' (`FROM:TO:log:N`); the program computes the values, so that the sweep is
#' the one `varokin expand` makes at the shell.
#'
#' @param from,to The first and the last value.
#' @param n The number of values.
#' @param spacing `"lin"` or `"log"`.
#' @return The range, to give to [vk_sweep()].
#' @export
vk_range <- function(from, to, n, spacing = c("lin", "log")) {
  spacing <- match.arg(spacing)
  structure(sprintf("%s:%s:%s:%s", number_text(from), number_text(to), spacing, whole_number(n, "n")),
            class = "vk_range")
}

vary_text <- function(values) {
  if (inherits(values, "vk_range")) {
    return(unclass(values))
  }
  paste(if (is.numeric(values)) number_text(values) else as.character(values), collapse = ",")
}

# Each number with up to 15 significant digits, as write.csv writes one
# (each on its own: format() of a vector would pad 1 to 1.0 beside 0.5).
number_text <- function(x) {
  vapply(x, function(value) format(value, digits = 15), "")
}
