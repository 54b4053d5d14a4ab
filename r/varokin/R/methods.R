# print, summary and plot of a run.

#' Print a varokin run
#'
#' Shows the run's sets and replicates, seed, engine and program version,
#' the parameters that vary, the equilibrium verdicts and where its files
#' are.
#'
#' @param x A `varokin_run`.
#' @param ... Not used.
#' @return `x`, invisibly.
#' @export
print.varokin_run <- function(x, ...) {
  sets <- raw_table(x, "sets")
  numbers <- unique(sets$set)
  labels <- sets$label[match(numbers, sets$set)]
  seed <- run_seed(x)
  cat(sprintf(
    "varokin run: %d %s x %d %s (%d tasks)%s, engine %s, varokin %s\n",
    length(numbers), plural(length(numbers), "set"), max(c(0, sets$replicate)),
    plural(max(c(0, sets$replicate)), "replicate"), nrow(sets),
    if (is.null(seed)) "" else sprintf(", seed %s", seed),
    paste(unique(sets$engine), collapse = "/"), paste(unique(sets$program_version), collapse = "/")
  ))
  command <- x$datapackage$provenance$command
  if (!is.null(command)) cat("  command:     ", command, "\n", sep = "")
  cat("  sets:        ", shortened(trimws(sprintf("%d %s", numbers, ifelse(is.na(labels), "", labels))), 6,
                                   "vk_table(run, \"sets\")"), "\n", sep = "")
  varied <- vk_varied(x)
  cat("  varied:      ", if (length(varied) == 0) "nothing" else shortened(varied, 6, "vk_varied(run)"), "\n", sep = "")
  cat("  equilibrium: ", verdict_text(x, sets), "\n", sep = "")
  cat("  folder:      ", x$dir, "\n", sep = "")
  cat("  tables:      ", sprintf("%d in %s (vk_table(run, name))", length(vk_table_names(x)), x$tables_dir),
      "\n", sep = "")
  report <- file.path(x$dir, "report.html")
  if (file.exists(report)) cat("  report:      ", report, "\n", sep = "")
  invisible(x)
}

# The run's seed as the program recorded it (datapackage.json's
# provenance), as text: exact for every seed up to 4294967295; for tables
# without provenance the seed vk_run() gave, if any.
run_seed <- function(run) {
  seed <- run$datapackage$provenance$seed
  if (!is.null(seed) && nzchar(seed)) return(as.character(seed))
  if (!is.null(run$seed)) sprintf("%.0f", run$seed)
}

plural <- function(n, word) if (n == 1) word else paste0(word, "s")

# The first `n` words, and how many there are in all where more.
shortened <- function(words, n, where) {
  if (length(words) <= n) {
    return(paste(words, collapse = ", "))
  }
  sprintf("%s, ... (%d in all: %s)", paste(words[seq_len(n)], collapse = ", "), length(words), where)
}

verdict_text <- function(run, sets) {
  if (!has_verdict(run)) {
    return("not judged in these tables")
  }
  verdicts <- sets$richness_verdict[!is.na(sets$richness_verdict)]
  if (length(verdicts) == 0) {
    return("no set ran its dynamics")
  }
  counts <- table(factor(verdicts, unique(c("levelled_off", "still_rising", "still_falling", "not_judged", verdicts))))
  counts <- counts[counts > 0]
  text <- paste(sprintf("%d %s", as.integer(counts), names(counts)), collapse = ", ")
  if (any(names(counts) != "levelled_off")) text <- paste0(text, " (vk_equilibrium(run); raise IndFac where not levelled_off)")
  text
}

#' Summarise a varokin run
#'
#' One row per parameter set: its label, the varied parameters, its
#' replicates, and over the replicates the mean and standard deviation of
#' the species richness and Fisher's alpha of the total sample after the
#' dynamics (`sample_species`, `sample_fisher_alpha`), of the species and
#' the theta estimate of the whole grid after the dynamics (`grid_species`,
#' `grid_theta`, where the tables hold them), and of the species-area
#' exponent z (the slope of the power fit of the largest sample size,
#' `area_fits`), with `levelled_off`, the replicates whose richness the
#' program judged levelled off ([vk_equilibrium()]).
#'
#' @param object A `varokin_run`.
#' @param ... Not used.
#' @return A data frame of class `summary.varokin_run`.
#' @export
summary.varokin_run <- function(object, ...) {
  sets <- raw_table(object, "sets")
  community <- raw_table(object, "community")
  sample <- community[community$community == "total_sample", ]
  grid <- community[community$community == "grid_after_dynamics", ]
  fits <- largest_power_fits(object)
  key <- function(d) paste(d$set, d$replicate)
  task <- key(sets)
  measures <- list(
    sample_species = sample$species_richness[match(task, key(sample))],
    sample_fisher_alpha = sample$fisher_alpha[match(task, key(sample))],
    grid_species = if (nrow(grid) > 0) grid$species_richness[match(task, key(grid))],
    grid_theta = if (nrow(grid) > 0 && !is.null(grid$theta_estimate)) grid$theta_estimate[match(task, key(grid))],
    z = fits$slope[match(task, key(fits))]
  )
  measures <- measures[!vapply(measures, is.null, TRUE)]
  numbers <- unique(sets$set)
  first <- match(numbers, sets$set)
  result <- data.frame(set = numbers, sets[first, c("label", vk_varied(object)), drop = FALSE],
    replicates = as.integer(tabulate(match(sets$set, numbers), length(numbers))),
    check.names = FALSE, stringsAsFactors = FALSE
  )
  for (name in names(measures)) {
    result[[paste0(name, "_mean")]] <- as.numeric(tapply(measures[[name]], factor(sets$set, numbers), mean))
    result[[paste0(name, "_sd")]] <- as.numeric(tapply(measures[[name]], factor(sets$set, numbers), stats::sd))
  }
  if (has_verdict(object)) {
    result$levelled_off <- as.integer(tapply(sets$richness_verdict %in% "levelled_off",
                                             factor(sets$set, numbers), sum))
  }
  rownames(result) <- NULL
  structure(result, class = c("summary.varokin_run", "data.frame"), dir = object$dir, seed = run_seed(object),
            varied = vk_varied(object))
}

#' @export
print.summary.varokin_run <- function(x, ...) {
  shown <- x
  class(shown) <- "data.frame"
  dir <- attr(x, "dir")
  if (!is.null(dir)) {
    seed <- attr(x, "seed")
    cat(sprintf("varokin run in %s%s: %d sets; means and sd over the replicates\n", dir,
                if (is.null(seed)) "" else sprintf(" (seed %s)", seed), nrow(x)))
  }
  varied <- intersect(attr(x, "varied"), names(shown))
  if (length(varied) > 4) {
    shown <- shown[setdiff(names(shown), varied)]
    cat(sprintf("(%d varied parameters left out here: vk_varied(run))\n", length(varied)))
  }
  print(shown, digits = 4, row.names = FALSE)
  invisible(x)
}

# Per set and replicate, the species-area power fit of its largest sample
# size.
largest_power_fits <- function(run) {
  fits <- raw_table(run, "area_fits")
  fits <- fits[fits$relationship == "species_area" & fits$model == "power", ]
  largest <- stats::ave(fits$sample_units, fits$set, fits$replicate, FUN = max)
  fits[fits$sample_units == largest, ]
}

#' Plot a varokin run
#'
#' `"species_area"`: the species of the largest sample over its area
#' (log-log), one line per replicate, with the fitted power law
#' S = c A^z of each; `"rank_abundance"`: the abundances by rank of the
#' whole grid as placed, of the whole grid after the dynamics (where the
#' tables hold it) and of the total sample after the dynamics, for one
#' replicate; `"equilibrium"`: a measure of the whole grid through the
#' dynamics (`grid_series`: the species alive by default) over the run's
#' time in units of `IndFac` (individuals handled over the set's
#' `total_individuals`), one line per replicate coloured by the program's
#' verdict ([vk_equilibrium()]), with the window of the last two thirds of
#' the progress reports the verdict is drawn from shaded.
#'
#' @param x A `varokin_run`.
#' @param type What to draw.
#' @param set The set.
#' @param replicate For `"species_area"` and `"equilibrium"` the replicates
#'   to draw (all by default), for `"rank_abundance"` the one.
#' @param measure For `"equilibrium"`: a column of `grid_series`,
#'   `"species_alive"`, `"individuals"`, `"fisher_alpha"` or
#'   `"theta_estimate"`.
#' @param ... Passed to [plot()].
#' @return The data drawn, invisibly: a data frame.
#' @export
plot.varokin_run <- function(x, type = c("species_area", "rank_abundance", "equilibrium"), set = 1,
                             replicate = NULL, measure = "species_alive", ...) {
  type <- match.arg(type)
  switch(type,
    species_area = plot_species_area(x, set, replicate, ...),
    rank_abundance = plot_rank_abundance(x, set, if (is.null(replicate)) 1 else replicate, ...),
    equilibrium = plot_equilibrium(x, set, replicate, measure, ...)
  )
}

# The species of the first k units of the largest sample over their area.
species_area_points <- function(run, set, replicates) {
  curves <- raw_table(run, "sample_size_curves")
  units <- raw_table(run, "sample_units")
  curves <- curves[curves$set == set & curves$replicate %in% replicates, ]
  largest <- stats::ave(curves$sample_units, curves$replicate, FUN = max)
  curves <- curves[curves$sample_units == largest, ]
  at <- match(paste(curves$replicate, curves$k), paste(units$replicate, units$unit)[units$set == set])
  data.frame(
    replicate = curves$replicate, area_cells = units$sample_area_cells[units$set == set][at],
    species = curves$species_curve
  )
}

plot_species_area <- function(run, set, replicate, ...) {
  if (is.null(replicate)) replicate <- unique(raw_table(run, "sets")$replicate)
  points <- species_area_points(run, set, replicate)
  points <- points[points$area_cells > 0 & points$species > 0, ]
  if (nrow(points) == 0) stop(varokin_condition(sprintf("set %s has no species-area curve", set), "varokin_usage"))
  fits <- largest_power_fits(run)
  fits <- fits[fits$set == set & fits$replicate %in% replicate, ]
  graphics::plot(points$area_cells, points$species,
    log = "xy", pch = 19, cex = 0.6, col = "grey40",
    xlab = "area of the sample (cells)", ylab = "species",
    main = sprintf("Set %s: species-area", set), ...
  )
  area <- exp(seq(log(min(points$area_cells)), log(max(points$area_cells)), length.out = 50))
  for (i in which(fits$intercept > 0)) {
    graphics::lines(area, fits$intercept[i] * area^fits$slope[i], col = "firebrick")
  }
  graphics::legend("topleft", bty = "n", legend = sprintf(
    "z = %.3f (%s)", mean(fits$slope),
    if (nrow(fits) > 1) sprintf("mean of %d replicates", nrow(fits)) else "fitted power law"
  ))
  invisible(points)
}

plot_rank_abundance <- function(run, set, replicate, ...) {
  names <- c(placed = "whole grid as placed", grid_after_dynamics = "whole grid after the dynamics",
             total_sample = "total sample after the dynamics")
  communities <- names(names)[vapply(names(names), function(community) {
    abundance_sources[[community]]$table %in% vk_table_names(run)
  }, TRUE)]
  ranked <- do.call(rbind, lapply(communities, function(community) {
    counts <- sort(vk_abundances(run, set, replicate, community), decreasing = TRUE)
    data.frame(community = rep(community, length(counts)), rank = seq_along(counts),
               individuals = as.numeric(counts), stringsAsFactors = FALSE)
  }))
  colours <- c(placed = "black", grid_after_dynamics = "firebrick", total_sample = "steelblue")
  graphics::plot(ranked$rank, ranked$individuals, type = "n", log = "y", xlab = "rank", ylab = "individuals",
                 main = sprintf("Set %s replicate %s: rank-abundance", set, replicate), ...)
  for (community in communities) {
    shown <- ranked[ranked$community == community, ]
    graphics::points(shown$rank, shown$individuals, pch = 19, cex = 0.6, col = colours[[community]])
  }
  graphics::legend("topright", bty = "n", pch = 19, col = colours[communities], legend = names[communities])
  invisible(ranked)
}

plot_equilibrium <- function(run, set, replicate, measure, ...) {
  series <- grid_series_of(run, set, replicate)
  measures <- c(species_alive = "species on the whole grid", individuals = "individuals on the whole grid",
                fisher_alpha = "Fisher's alpha of the whole grid", theta_estimate = "theta estimate of the whole grid")
  if (!measure %in% names(measures)) {
    stop(varokin_condition(sprintf("measure must be one of %s, not '%s'", paste(names(measures), collapse = ", "),
                                   measure), "varokin_usage"))
  }
  sets <- raw_table(run, "sets")
  verdict <- if (has_verdict(run)) {
    sets$richness_verdict[match(paste(series$set, series$replicate), paste(sets$set, sets$replicate))]
  } else {
    rep("not judged in these tables", nrow(series))
  }
  series$richness_verdict <- verdict
  colours <- c(levelled_off = "grey35", still_rising = "firebrick", still_falling = "darkorange",
               not_judged = "steelblue")
  colour_of <- function(v) ifelse(v %in% names(colours), colours[v], "black")
  y <- series[[measure]]
  graphics::plot(series$ind_fac, y, type = "n", ylim = range(y[is.finite(y)]),
    xlab = "individuals handled / total individuals (IndFac)", ylab = measures[[measure]],
    main = sprintf("Set %s: the whole grid through the dynamics", set), ...
  )
  # The verdict's window: the last two thirds of the progress reports
  # (cycle 0, before the dynamics, is none of them).
  reports <- series[series$cycle > 0 & series$replicate == series$replicate[1], ]
  if (nrow(reports) > 0) {
    first <- reports$ind_fac[order(reports$ind_fac)][nrow(reports) - ceiling(2 * nrow(reports) / 3) + 1]
    usr <- graphics::par("usr")
    graphics::rect(first, usr[3], usr[2], usr[4], col = grDevices::adjustcolor("grey", 0.25), border = NA)
  }
  for (r in unique(series$replicate)) {
    one <- series[series$replicate == r, ]
    graphics::lines(one$ind_fac, one[[measure]], col = colour_of(one$richness_verdict[1]))
  }
  shown <- unique(verdict)
  graphics::legend("bottomright", bty = "n", lty = 1, col = colour_of(shown), cex = 0.85,
    legend = sprintf("%s (%d %s)", shown, vapply(shown, function(v) {
      length(unique(series$replicate[verdict == v]))
    }, 0L), "replicates")
  )
  invisible(series)
}
