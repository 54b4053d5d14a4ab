# Whether a set's dynamics reached equilibrium: the program's verdict per
# set and replicate (sets table) and the whole grid through the dynamics
# (grid_series table). Both are the program's; the package only reads them.

# The columns of the sets table that hold the verdict, what it is drawn
# from, and the console program's estimates beside it.
verdict_columns <- c(
  "species_alive_at_end", "richness_verdict", "richness_window_reports", "richness_change", "richness_spread",
  "console_species_at_equilibrium", "console_species_at_equilibrium_kind"
)

#' Did the dynamics reach equilibrium?
#'
#' The program's verdict for every set and replicate: whether the species
#' richness of the whole grid levelled off over the last two thirds of the
#' progress reports (`levelled_off`), is `still_rising` or `still_falling`
#' (run longer: raise `IndFac`), or was `not_judged` (too few progress
#' reports to judge), with the numbers it was drawn from:
#' `richness_change` (the rise of the least-squares line of the species
#' over the individuals handled across the window) and `richness_spread` (their standard deviation
#' there); `docs/equilibrium.md` in the repository describes the test. Beside
#' them `species_alive_at_end` (the species on the whole grid when the
#' dynamics end) and the console program's estimate of the species at
#' equilibrium (`console_species_at_equilibrium`, a formula of the settings
#' printed before the dynamics, not a measured value; its kind says which
#' console line gave it). The series behind the verdict is the table
#' `grid_series` (`vk_table(run, "grid_series")`), which
#' `plot(run, "equilibrium", set = )` draws.
#'
#' @inheritParams vk_table
#' @return A data frame: `set`, `replicate`, `label`, the varied parameters
#'   and the columns above.
#' @examples
#' \dontrun{
#' eq <- vk_equilibrium(run)
#' table(eq$label, eq$richness_verdict)
#' }
#' @export
vk_equilibrium <- function(run, parameters = vk_varied(run)) {
  require_verdict(run)
  sets <- raw_table(run, "sets")
  columns <- c("set", "replicate", "label", parameters, intersect(verdict_columns, names(sets)))
  result <- sets[unique(columns)]
  rownames(result) <- NULL
  result
}

has_verdict <- function(run) {
  fields <- find_resource(run, "sets")$schema$fields
  "richness_verdict" %in% vapply(fields, function(field) field$name, "")
}

require_verdict <- function(run) {
  if (!has_verdict(run)) {
    stop(varokin_condition(sprintf(
      "the tables of %s hold no equilibrium verdict (sets column richness_verdict): the program that made them predates it",
      run$dir
    ), "varokin_usage"))
  }
}

# The whole grid through the dynamics of one set, with the run's time in
# units of IndFac (individuals handled over the set's total_individuals,
# which the dynamics' goal ind_fac x N counts).
grid_series_of <- function(run, set, replicates) {
  if (!"grid_series" %in% vk_table_names(run)) {
    stop(varokin_condition(sprintf(
      "the tables of %s hold no series of the whole grid (the table grid_series): the program that made them predates it",
      run$dir
    ), "varokin_usage"))
  }
  series <- set_rows(run, "grid_series", set, NULL)
  if (!is.null(replicates)) series <- series[series$replicate %in% replicates, , drop = FALSE]
  sets <- raw_table(run, "sets")
  at <- match(paste(series$set, series$replicate), paste(sets$set, sets$replicate))
  series$ind_fac <- series$individuals_handled / sets$total_individuals[at]
  rownames(series) <- NULL
  series
}
