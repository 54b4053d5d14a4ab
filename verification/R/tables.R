# Running the program and reading its tables. Everything the checks
# observe comes through the functions below, so that a new table (the whole
# grid after the dynamics, a series per progress report) changes only them.

run_group <- function(group, varokin, jobs, workdir, reuse = FALSE) {
  dir <- file.path(workdir, group$name)
  dir.create(dir, recursive = TRUE, showWarnings = FALSE)
  params <- file.path(dir, "params.csv")
  text <- capture.output(write.csv(group$sets, row.names = FALSE, na = ""))
  args <- c("run", params, "--out", file.path(dir, "out"),
            "--seed", group$seed, "--replicates", group$replicates,
            "--jobs", jobs, "--force")
  done <- file.path(dir, "done")
  stamp <- c(text, args, unname(tools::md5sum(varokin)))
  if (reuse && file.exists(done) && identical(readLines(done)[-1], stamp))
    return(list(dir = file.path(dir, "out", "tables"),
                seconds = as.numeric(readLines(done)[1])))
  writeLines(text, params)
  unlink(done)
  started <- Sys.time()
  status <- system2(varokin, args, stdout = file.path(dir, "stdout.log"),
                    stderr = file.path(dir, "stderr.log"))
  if (status != 0) {
    log <- readLines(file.path(dir, "stderr.log"))
    stop(sprintf("varokin run of %s ended with status %d:\n%s", group$name,
                 status, paste(tail(log, 5), collapse = "\n")))
  }
  seconds <- as.numeric(difftime(Sys.time(), started, units = "secs"))
  writeLines(c(format(seconds), stamp), done)   # the run's time, then what it ran
  list(dir = file.path(dir, "out", "tables"), seconds = seconds)
}

# A table with only the named columns.
read_table <- function(dir, name, cols) {
  file <- file.path(dir, paste0(name, ".csv"))
  header <- names(read.csv(file, nrows = 1, check.names = FALSE))
  classes <- ifelse(header %in% cols, NA, "NULL")
  read.csv(file, colClasses = classes, check.names = FALSE,
           stringsAsFactors = FALSE)[cols]
}

# Per set and replicate: what the run came to, with the set's label.
run_summary <- function(dir) {
  read_table(dir, "sets", c("set", "replicate", "label", "individuals_placed",
    "cycles_run", "individuals_handled", "last_cycle_births",
    "last_cycle_deaths", "last_cycle_emigrations", "last_cycle_immigrations",
    "last_cycle_source_births"))
}

# Per set, replicate and species: its individuals on the whole grid after
# the dynamics, new species included (grid_species, which leaves out the
# species that died out).
abundances_after <- function(dir) {
  a <- read_table(dir, "grid_species", c("set", "replicate", "species", "individuals"))
  names(a)[4] <- "count"
  a
}

# Per set and replicate: the highest species number after the dynamics.
# A new species takes the next number, and the rows of the species table
# after the dynamics (species_samples, one per row, extinct species
# included) hold the latest, so the numbers beyond those placed count the
# speciation events.
highest_species <- function(dir) {
  a <- read_table(dir, "species_samples", c("set", "replicate", "species"))
  aggregate(species ~ set + replicate, a, max)
}

# Per set, replicate, cell and species: the individuals in the cell after
# the dynamics (or before them, as placed). The tables hold cells only as
# sample units, so this is the sample: every set's sample is the whole
# grid, one unit per cell.
cells_at <- function(dir, moment = "after_dynamics") {
  counts <- read_table(dir, "unit_counts",
                       c("set", "replicate", "moment", "unit", "species", "count"))
  counts <- counts[counts$moment == moment, c("set", "replicate", "unit",
                                              "species", "count")]
  units <- read_table(dir, "sample_units", c("set", "replicate", "unit", "x", "y"))
  merge(counts, units, by = c("set", "replicate", "unit"))
}

# Per set, replicate and cell: the cell's size before and after the dynamics.
cell_sizes <- function(dir) {
  m <- read_table(dir, "unit_measures",
                  c("set", "replicate", "moment", "unit", "individuals"))
  before <- m[m$moment == "before_dynamics", c("set", "replicate", "unit", "individuals")]
  after <- m[m$moment == "after_dynamics", c("set", "replicate", "unit", "individuals")]
  names(before)[4] <- "before"; names(after)[4] <- "after"
  units <- read_table(dir, "sample_units", c("set", "replicate", "unit", "x", "y"))
  merge(merge(before, after, by = c("set", "replicate", "unit"), all = TRUE),
        units, by = c("set", "replicate", "unit"))
}

# The program's measures of one community of every set and replicate:
# "grid_after_dynamics" (the whole grid when the dynamics end) or
# "total_sample".
community_rows <- function(dir, community = "grid_after_dynamics") {
  c <- read_table(dir, "community", c("set", "replicate", "community",
    "species_richness", "individuals", "fisher_alpha", "theta_estimate",
    "shannon_diversity", "simpson_diversity", "evar_evenness"))
  c[c$community == community, -3]
}

# The whole grid at cycle 0 and at every progress report.
grid_series <- function(dir) {
  read_table(dir, "grid_series", c("set", "replicate", "cycle",
    "individuals_handled", "species_alive", "individuals", "fisher_alpha",
    "theta_estimate"))
}

# Per set and replicate: the program's verdict on the whole grid's richness.
richness_verdicts <- function(dir) {
  read_table(dir, "sets", c("set", "replicate", "richness_verdict"))
}

# Split a long table into one data frame per (set, replicate).
by_run <- function(d) split(d, list(d$set, d$replicate), drop = TRUE)
