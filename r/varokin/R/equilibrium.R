# Whether a set's dynamics reached equilibrium: the program's verdict per
# set and replicate (sets table) and the whole grid through the dynamics
# (grid_series table). Both are the program's; the package only reads them.

# The columns of the sets table that hold the verdict and what it is drawn
# from.
verdict_columns <- c("richness_verdict", "richness_window_reports", "richness_change", "richness_spread")

#' Did the dynamics reach equilibrium?
#'
#' The program's verdict for every set and replicate: whether the species
#' richness of the whole grid levelled off over the last part of the run
#' (`levelled_off`), or is `still_rising` or `still_falling` (run longer:
#' raise `IndFac`), with the numbers it was drawn from; `docs/` in the
#' repository describes the test. The series behind it is the table
#' `grid_series` (`vk_table(run, "grid_series")`, and
#' `plot(run, "equilibrium")`).
#'
#' @inheritParams vk_table
#' @return A data frame: `set`, `replicate`, `label`, the varied parameters
#'   and the verdict's columns.
#' @export
vk_equilibrium <- function(run, parameters = vk_varied(run)) {
  sets <- raw_table(run, "sets")
  if (!has_verdict(run)) {
    stop(varokin_condition(sprintf(
      "the tables of %s hold no equilibrium verdict (sets column richness_verdict): the program that made them predates it",
      run$dir
    ), "varokin_usage"))
  }
  columns <- c("set", "replicate", "label", parameters, intersect(verdict_columns, names(sets)))
  sets[unique(columns)]
}

has_verdict <- function(run) {
  fields <- find_resource(run, "sets")$schema$fields
  "richness_verdict" %in% vapply(fields, function(field) field$name, "")
}
