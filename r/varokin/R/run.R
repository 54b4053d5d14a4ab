# A run: a parameter table in, `varokin run` with the options as arguments,
# the run's folder read back.

#' Run varokin on a parameter table
#'
#' Runs every parameter set of `params` with `varokin run` and reads the
#' result folder back. While the program runs, what it says on standard
#' error (the seed, each task with its stream seed, the progress of the
#' dynamics, warnings) is shown as messages; `quiet = TRUE` or
#' [suppressMessages()] hides it. A run that fails is an R error of class
#' [varokin_failure] carrying the program's message and exit status; its
#' folder keeps the sets before the failure, and `resume = TRUE` goes on
#' with a run that was stopped.
#'
#' @param params The parameter table: a data frame (as [vk_params()],
#'   [vk_template()] or [vk_sweep()] give one) or the name of a parameter
#'   table or batch file.
#' @param out The result folder; created if missing. By default a new
#'   folder in the session's temporary folder.
#' @param seed The run's seed, 0 to 4294967295. By default one is drawn
#'   from R's random numbers, so that [set.seed()] makes the run repeatable
#'   (with `resume = TRUE` the journal's seed is taken instead).
#' @param replicates Runs of every set, each replicate in its own random
#'   stream.
#' @param jobs Tasks run at once, each in a process of its own (0: one per
#'   core); the results are the same for any number.
#' @param sets Only these sets (numbers from 1).
#' @param engine The engine of the dynamics, `"fast"` (the program's
#'   default) or `"reference"`.
#' @param report Also write the browser report `report.html` into `out`.
#' @param resume Go on with the run whose journal is in `out`.
#' @param force Overwrite the results of another run in `out`.
#' @param ending The ending of the result file names (by default the file
#'   stem of the parameter file: `params` for a data frame).
#' @param source,distribution,body_weights,matrix Where the species come
#'   from (`"g"`, `"m"` or `"o"`), the distribution file, whether it carries
#'   body weights, and the mainland matrix file for sets with `Succ` `main`.
#' @param quiet Show nothing of what the program says while it runs.
#' @return A `varokin_run`, as [vk_read()] gives it, with `params`, `seed`,
#'   `args`, `files` (the files the run wrote) and `log` (the lines of
#'   standard error).
#' @examples
#' \dontrun{
#' set.seed(1)
#' run <- vk_run(vk_template(), replicates = 3, jobs = 0)
#' run
#' summary(run)
#' }
#' @export
vk_run <- function(params, out = NULL, seed = NULL, replicates = 1, jobs = 1, sets = NULL,
                   engine = NULL, report = FALSE, resume = FALSE, force = FALSE, ending = NULL,
                   source = NULL, distribution = NULL, body_weights = FALSE, matrix = NULL,
                   quiet = FALSE) {
  if (is.null(out)) out <- tempfile("varokin-run-")
  out <- normalizePath(out, mustWork = FALSE)
  if (is.null(seed) && !isTRUE(resume)) seed <- floor(stats::runif(1) * 2^32)
  input <- params_input(params)
  on.exit(input$cleanup())
  args <- c(
    "run", input$file, "--out", out,
    count_option("--seed", seed), count_option("--replicates", replicates),
    count_option("--jobs", jobs), sets_option(sets),
    if (!is.null(engine)) c("--engine", engine),
    if (!is.null(ending)) c("--ending", ending),
    input_options(source, distribution, body_weights, matrix),
    if (isTRUE(report)) "--report",
    if (isTRUE(resume)) "--resume",
    if (isTRUE(force)) "--force"
  )
  result <- program_call(args, wd = input$wd, quiet = quiet, out = out)
  run <- vk_read(out)
  run$params <- if (is.null(input$frame)) vk_params(input$file) else input$frame
  run$seed <- seed
  run$args <- args
  run$files <- result$stdout
  run$log <- result$stderr
  run
}
