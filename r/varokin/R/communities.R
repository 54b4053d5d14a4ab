# The communities of a set as vegan takes them: the site x species matrix
# of the sample units at a moment, and the abundances of a whole community.

#' The site by species matrix of a set
#'
#' The individuals of each species in each sample unit of one set and
#' replicate at one moment, from the `unit_counts` table: one row per
#' sample unit (units without individuals included, rows named by unit
#' number), one column per species found in a unit at that moment (named by
#' species number). It is the community matrix that `vegan` takes
#' (`specnumber()`, `diversity()`, `fisher.alpha()`, `specaccum()`).
#'
#' @inheritParams vk_table
#' @param set,replicate The set (its number in the parameter table) and the
#'   replicate.
#' @param moment The moment of the `unit_counts` table: `"after_dynamics"`
#'   (the sample of the result files), `"before_dynamics"`, `"placed"`,
#'   `"study_start"` or `"progress_report"` (the moments a set has depend
#'   on its study and options).
#' @param cycle For `"progress_report"`: the report's cycle, when the set
#'   has several.
#' @return An integer matrix, units x species.
#' @examples
#' \dontrun{
#' m <- vk_site_species(run, set = 2, replicate = 1)
#' vegan::specaccum(m, method = "exact")
#' }
#' @export
vk_site_species <- function(run, set, replicate = 1, moment = "after_dynamics", cycle = NULL) {
  units <- set_rows(run, "sample_units", set, replicate)
  counts <- set_rows(run, "unit_counts", set, replicate)
  there <- sort(unique(counts$moment))
  if (!moment %in% there) {
    stop(varokin_condition(sprintf(
      "set %s replicate %s has no unit counts at the moment '%s'; its moments are %s",
      set, replicate, moment, paste(there, collapse = ", ")
    ), "varokin_usage"))
  }
  counts <- counts[counts$moment == moment, , drop = FALSE]
  cycles <- sort(unique(counts$cycle))
  if (!is.null(cycle)) {
    counts <- counts[!is.na(counts$cycle) & counts$cycle == cycle, , drop = FALSE]
  }
  if ((is.null(cycle) && length(cycles) > 1) || (!is.null(cycle) && nrow(counts) == 0)) {
    stop(varokin_condition(sprintf(
      "set %s replicate %s has unit counts '%s' at the cycles %s: choose one with cycle =",
      set, replicate, moment, paste(cycles, collapse = ", ")
    ), "varokin_usage"))
  }
  unit_numbers <- sort(units$unit)
  species <- sort(unique(counts$species))
  row <- match(counts$unit, unit_numbers)
  if (anyNA(row)) {
    stop(table_error(sprintf(
      "table unit_counts: set %s replicate %s counts unit %s, which sample_units does not have",
      set, replicate, counts$unit[is.na(row)][1]
    )))
  }
  cell <- cbind(row, match(counts$species, species))
  if (anyDuplicated(cell)) {
    stop(table_error(sprintf(
      "table unit_counts: set %s replicate %s counts a species twice in one unit at '%s'", set, replicate, moment
    )))
  }
  m <- matrix(0L, length(unit_numbers), length(species),
    dimnames = list(unit = as.character(unit_numbers), species = as.character(species))
  )
  m[cell] <- as.integer(counts$count)
  m
}

#' The abundances of a whole community of a set
#'
#' The individuals of every species of one community of a set and
#' replicate, as a vector named by species number (species without
#' individuals left out), for `vegan`'s functions of one community
#' (`specnumber()`, `diversity()`, `fisher.alpha()`).
#'
#' @inheritParams vk_site_species
#' @param community `"grid_after_dynamics"`: the whole grid when the
#'   dynamics have ended, before sampling, new species included (the
#'   `grid_species` table); `"placed"`: the whole grid as placed, before the
#'   dynamics (`species`); `"total_sample"`: all sample units together after
#'   the dynamics (`species_samples`).
#' @return A named numeric vector.
#' @export
vk_abundances <- function(run, set, replicate = 1,
                          community = c("grid_after_dynamics", "placed", "total_sample")) {
  community <- match.arg(community)
  source <- abundance_sources[[community]]
  if (!source$table %in% vk_table_names(run)) {
    stop(varokin_condition(sprintf(
      "the tables of %s hold no %s (the table %s): the program that made them predates it",
      run$dir, community, source$table
    ), "varokin_usage"))
  }
  rows <- set_rows(run, source$table, set, replicate)
  counts <- stats::setNames(rows[[source$column]], rows$species)
  counts <- counts[counts > 0]
  counts[order(as.numeric(names(counts)))]
}

# Where each community's abundances per species are.
abundance_sources <- list(
  grid_after_dynamics = list(table = "grid_species", column = "individuals"),
  placed = list(table = "species", column = "placed_individuals"),
  total_sample = list(table = "species_samples", column = "individuals_sampled")
)

# The rows of a table that belong to one set and replicate (every
# replicate of the set when replicate is NULL); an error when the run has
# no such set and replicate.
set_rows <- function(run, name, set, replicate) {
  sets <- raw_table(run, "sets")
  there <- sets$set == set
  if (!is.null(replicate)) there <- there & sets$replicate == replicate
  if (!any(there)) {
    stop(varokin_condition(sprintf(
      "the run in %s has no set %s%s (sets %s, replicates %s)", run$dir, set,
      if (is.null(replicate)) "" else paste(" replicate", replicate),
      paste(sort(unique(sets$set)), collapse = ", "), paste(sort(unique(sets$replicate)), collapse = ", ")
    ), "varokin_usage"))
  }
  table <- raw_table(run, name)
  keep <- table$set == set
  if (!is.null(replicate)) keep <- keep & table$replicate == replicate
  table[keep, , drop = FALSE]
}
