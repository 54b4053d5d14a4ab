# The statistical verification suite of the neutral dynamics: runs the
# suite's parameter sets with replicates through `varokin run`, compares
# them with their predictions and writes the report.
#
# Rscript verification/verify.R [--quick] [--varokin PATH] [--jobs N]
#   [--work DIR] [--report DIR] [--reuse]
# --reuse keeps the runs of an earlier call whose parameters, options and
# program are unchanged (for redrawing the report).
here <- local({
  args <- commandArgs(trailingOnly = FALSE)
  dirname(normalizePath(sub("^--file=", "", args[grepl("^--file=", args)])))
})
for (f in c("float32", "theory", "cases", "tables", "stats", "checks", "report"))
  source(file.path(here, "R", paste0(f, ".R")))

option <- function(args, name, default) {
  i <- match(name, args)
  if (is.na(i)) default else args[i + 1]
}
args <- commandArgs(trailingOnly = TRUE)
quick <- "--quick" %in% args
varokin <- normalizePath(option(args, "--varokin", "build/varokin"), mustWork = TRUE)
jobs <- option(args, "--jobs", "2")
work <- option(args, "--work", if (quick) "build/verify-quick" else "build/verify")
report_dir <- option(args, "--report", file.path(work, "report"))
dir.create(file.path(report_dir, "figures"), recursive = TRUE, showWarnings = FALSE)

groups <- suite_groups(quick)
res <- list(); timings <- NULL
needs_species <- c("ewens", "identity_moran", "identity_batches", "drift",
                   "events", "fission")
for (g in groups) {
  cat(sprintf("running %s: %d sets x %d replicates\n", g$name, nrow(g$sets),
              g$replicates))
  run <- run_group(g, varokin, jobs, work, reuse = "--reuse" %in% args)
  res[[g$name]] <- list(group = g, dir = run$dir, runs = run_summary(run$dir))
  if (g$name %in% needs_species)
    res[[g$name]]$species <- species_per_run(run$dir)
  res[[g$name]]$grid <- community_rows(run$dir)
  res[[g$name]]$verdicts <- richness_verdicts(run$dir)
  timings <- rbind(timings, data.frame(group = g$name, sets = nrow(g$sets),
                   replicates = g$replicates, seconds = run$seconds))
}

cat("checking\n")
ed <- ewens_data(res)
moran <- check_identity(res, "identity_moran", "identity_moran",
  "Pair identity of a Moran cell over time, from one species and from singletons",
  "identity.png")
batches <- check_identity(res, "identity_batches", "identity_batches",
  "Pair identity with births in batches and the floor rule", "identity.png")
drift <- check_drift_identity(res)
single <- intersect(needs_species, names(res))
grids <- intersect(c("conservation", "dispersal"), names(res))
event_table <- event_rows(res, c("events", "ewens"), "conservation")
checks <- list(check_ewens_mean(ed), check_ewens_variance(ed),
  check_ewens_distribution(ed), check_ewens_estimates(ed),
  check_ewens_octaves(ed), check_alpha_table(res),
  check_theta_table(res, single), check_grid_tables(res, grids), moran$check, batches$check,
  drift$check, check_drift_neutrality(res), check_drift_no_new(res),
  check_events_fixed(event_table), check_events_random(event_table),
  check_cycles(res, single, intersect("conservation", grids)),
  check_conservation(res, c(grids, grep("^same-", names(res), value = TRUE))),
  check_equivalent(res))
dd <- NULL
if ("dispersal" %in% names(res)) {
  dd <- dispersal_data(res)
  checks <- c(checks, list(check_dispersal(dd)))
}
fd <- fission_data(res)
checks <- c(checks, list(check_fission(fd)))

statistical <- vapply(checks, function(ch) ch$kind == "statistical", TRUE)
p_holm <- p.adjust(vapply(checks[statistical], `[[`, 0, "p"), method = "holm")
checks[statistical] <- Map(function(ch, p) { ch$p_holm <- p; ch },
                           checks[statistical], p_holm)
checks <- lapply(checks, function(ch) {
  # A check that could not be computed fails.
  ch$verdict <- isTRUE(if (ch$kind == "statistical") ch$p_holm >= family_alpha else ch$pass)
  ch
})

# A figure that cannot be drawn (a broken engine's runs may leave nothing
# to plot) is named and left out; the verdicts stand without it.
figures <- file.path(report_dir, "figures")
draw <- function(name, expr) tryCatch(expr, error = function(e) {
  while (dev.cur() > 1) dev.off()
  cat(sprintf("figure %s not drawn: %s\n", name, conditionMessage(e)))
})
draw("ewens_richness", figure_ewens(ed, figures))
check_named <- function(id) checks[[which(vapply(checks, `[[`, "", "id") == id)]]
draw("ewens_estimates", figure_estimates(check_named("ewens_estimates"), ed, figures))
draw("ewens_octaves", figure_octaves(check_named("ewens_octaves"), ed, figures))
draw("identity", figure_identity(moran, batches, figures))
draw("drift", figure_drift(drift, check_named("drift_neutrality"), figures))
draw("events", figure_events(event_table, figures))
if (!is.null(dd)) draw("dispersal", figure_dispersal(dd, figures))
draw("fission", figure_fission(fd, figures))

version <- system2(varokin, "--version", stdout = TRUE)
# The program's name and version, without what its build leaves out.
header <- sprintf("Made by `bash scripts/verify.sh%s` with %s, %s jobs.",
                  if (quick) " --quick" else "", sub(" [(].*$", "", version[1]), jobs)
write_report(checks, timings, report_dir, header)

for (ch in checks) cat(gsub("\\*\\*", "", verdict_line(ch)), "\n")
failed <- sum(!vapply(checks, `[[`, TRUE, "verdict"))
cat(sprintf("report: %s\n", file.path(report_dir, "report.md")))
cat(sprintf("%d passed, %d failed\n", length(checks) - failed, failed))
quit(status = if (failed > 0) 1 else 0)
