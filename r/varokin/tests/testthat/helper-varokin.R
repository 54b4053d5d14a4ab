# What the tests share: the program (skipped where none is configured at
# all, so that a wrong VAROKIN fails instead), the repository's files, a
# parameter set written out in full, and runs made once per test session.

skip_without_program <- function() {
  configured <- !is.null(getOption("varokin.path")) || nzchar(Sys.getenv("VAROKIN")) ||
    nzchar(Sys.which("varokin"))
  if (!configured) skip("no varokin program: set VAROKIN, options(varokin.path) or the PATH")
}

# The program has the command, or the option of a command: its help names it.
skip_without_command <- function(command, option = NULL) {
  skip_without_program()
  help <- tryCatch(varokin:::program_call(c(command, "--help"), quiet = TRUE)$stdout,
                   varokin_failure = function(e) character())
  if (length(help) == 0 || !is.null(option) && !any(grepl(option, help, fixed = TRUE))) {
    skip(sprintf("this varokin has no `%s %s`", command, if (is.null(option)) "" else option))
  }
}

# A file of the repository the package is in; skipped outside it (as in
# R CMD check, which tests a copy of the package).
repository_file <- function(...) {
  top <- Sys.getenv("VAROKIN_REPOSITORY", test_path("..", "..", "..", ".."))
  file <- file.path(top, ...)
  if (!file.exists(file)) skip(sprintf("not in the repository: %s", file.path(...)))
  normalizePath(file)
}

# One parameter set in full: `species` species of `per_species`
# individuals each (DWD rnd, Dfluc -1: exactly that many), placed at random
# on an `areal` x `areal` grid without habitat; the sample is every cell of
# the grid (Method all, SampA = Areal) unless `method` and `samp_a` say
# otherwise.
small_set <- function(label = "small", areal = 6, species = 8, per_species = 36, ind_fac = 5,
                      method = "all", samp_a = areal, max_sa = areal^2, birth = 0.2, mig = 0.05,
                      spec_rate = 0.002, disp = 0.5, disp_sd = NA, succ = "no", div_ind = "sha") {
  data.frame(label = label, Areal = areal, SampA = samp_a, maxSa = max_sa, minSa = 1, StepSa = 1,
    IndFac = ind_fac, Method = method, Species = species, maxD = per_species / areal^2, minD = 0,
    Dfluc = -1, Flucmy = 0, FlucStD = 0, DWD = "rnd", SWD = "normal", Class = 1, SWDmy = 1,
    SWDStD = 1, DWDmy = 1, DWDStD = 1, Aggreg = 0, AreaHet = 0, RndHet = "fix", FracM = "rmd",
    Scale1 = 2, Scale2 = 1, Birth = birth, mig = mig, SpecRate = spec_rate, DivInd = div_ind,
    DFix = 0, GridHet = "fix", SpecM = "p", Succ = succ, Disp = disp, DispSD = disp_sd,
    stringsAsFactors = FALSE
  )
}

session_runs <- new.env()

# A run made once per test session and shared by the tests that only read it.
shared_run <- function(name, make) {
  if (!exists(name, envir = session_runs, inherits = FALSE)) assign(name, make(), envir = session_runs)
  get(name, envir = session_runs, inherits = FALSE)
}

# The repository's example table, with two replicates.
example_run <- function() {
  skip_without_program()
  params <- repository_file("examples", "params.csv")
  shared_run("example", function() vk_run(params, seed = 1, replicates = 2, quiet = TRUE))
}

# A small sweep with replicates: two kernels and no dispersal limitation,
# three replicates each, every cell sampled.
sweep_run <- function() {
  skip_without_program()
  shared_run("sweep", function() {
    sets <- rbind(
      small_set("kernel-0.5", disp_sd = 0.5), small_set("kernel-2", disp_sd = 2),
      small_set("uniform", disp = 1)
    )
    vk_run(sets, seed = 7, replicates = 3, jobs = 2, quiet = TRUE)
  })
}
