# The checks: each compares what the runs did with its prediction and
# returns one record (see new_check); items holds one row per compared
# value for the report.

new_check <- function(id, title, kind, replicates, prediction, statistic,
                      tolerance, items, p = NA, pass = NA, note = "",
                      figure = NULL) {
  list(id = id, title = title, kind = kind, replicates = replicates,
       prediction = prediction, statistic = statistic, tolerance = tolerance,
       items = items, p = p, pass = pass, note = note, figure = figure)
}

# ---- Helpers over the runs -----------------------------------------------

run_key <- function(set, replicate) paste(set, replicate)

# Per run: the species' counts on the whole grid after the dynamics and
# the highest species number.
species_per_run <- function(dir) {
  a <- abundances_after(dir)
  key <- run_key(a$set, a$replicate)
  h <- highest_species(dir)
  list(counts = split(a$count, key),
       top = stats::setNames(h$species, run_key(h$set, h$replicate)),
       keys = unique(key), set = tapply(a$set, key, `[`, 1),
       replicate = tapply(a$replicate, key, `[`, 1))
}

pair_identity <- function(n) {
  J <- sum(n); sum(n * (n - 1)) / (J * (J - 1))
}

# Per run of a single cell: observed pair identity with the prediction.
identity_rows <- function(g, sp, summary) {
  rows <- lapply(seq_len(nrow(g$sets)), function(s) {
    p <- g$sets[s, ]
    J <- p$Species * p$maxD
    fac <- identity_factors(J, p$Birth, p$SpecRate)
    C <- cycles_to_goal(J, p$IndFac, 2 * fac$births)
    F0 <- pair_identity(rep(p$maxD, p$Species))
    keys <- run_key(s, seq_len(g$replicates))
    data.frame(set = s, label = p$label, curve = sub("-[^-]*$", "", p$label),
               J = J, birth = p$Birth, rate = p$SpecRate, F0 = F0,
               ind_fac = p$IndFac,
               observed = vapply(sp$counts[keys], pair_identity, 0),
               predicted = identity_after(F0, C, fac),
               naive = identity_after(F0, C, identity_factors(J, p$Birth, p$SpecRate, TRUE)))
  })
  do.call(rbind, rows)
}

identity_items <- function(rows) {
  do.call(rbind, lapply(split(rows, rows$set), function(r) {
    ci <- ci95(r$observed)
    z <- mean_z(r$observed, r$predicted[1])
    data.frame(item = r$label[1], observed = mean(r$observed), lower = ci[1],
               upper = ci[2], predicted = r$predicted[1], naive = r$naive[1],
               z = z, p = two_sided(z))
  }))
}

# ---- Ewens' sampling formula in the Moran limit --------------------------

ewens_data <- function(res) {
  g <- res$ewens$group; sp <- res$ewens$species
  lapply(seq_len(nrow(g$sets)), function(s) {
    p <- g$sets[s, ]
    J <- p$Species * p$maxD
    fac <- identity_factors(J, 0, p$SpecRate)
    theta <- theta_of_cell(fac)
    counts <- sp$counts[run_key(s, seq_len(g$replicates))]
    grid <- res$ewens$grid
    grid <- grid[grid$set == s, ]
    list(rate = p$SpecRate, J = J, theta = theta, counts = counts,
         S = vapply(counts, length, 0L),
         theta_table = grid$theta_estimate[order(grid$replicate)],
         pmf = ewens_richness(J, theta),
         exact = moran_cell_richness(J, fac$events$extra),
         printed = 2 * J * p$SpecRate)
  })
}

check_ewens_mean <- function(ed) {
  items <- do.call(rbind, lapply(ed, function(e) {
    m <- moments_of(e$pmf, seq_along(e$pmf))
    ex <- moments_of(e$exact, seq_along(e$exact))$mean
    z <- mean_z(e$S, m$mean, sqrt(m$var)); ci <- ci95(e$S)
    data.frame(item = sprintf("SpecRate %g (theta %.2f)", e$rate, e$theta),
               observed = mean(e$S), lower = ci[1], upper = ci[2],
               predicted = m$mean, exact_chain = ex, z = z, p = two_sided(z))
  }))
  new_check("ewens_mean", "Mean richness of a Moran cell against Ewens' formula",
    "statistical", sprintf("%d per rate", length(ed[[1]]$S)),
    "E[S] = sum over i < J of theta / (theta + i), theta = 1 / F - 1 from the cell's steady pair identity F",
    "z of the mean S with the formula's standard deviation",
    "Holm-adjusted p >= 0.0027 (Bonferroni over the rates)",
    items, p = bonferroni(items$p),
    note = "exact_chain: the mean of the cell's own exact richness distribution (its genealogy traced through turns and speciation steps)",
    figure = "ewens_richness.png")
}

check_ewens_variance <- function(ed) {
  items <- do.call(rbind, lapply(ed, function(e) {
    s <- seq_along(e$pmf); m <- moments_of(e$pmf, s)
    m4 <- sum(e$pmf * (s - m$mean)^4)
    z <- variance_z(e$S, m$var, m4)
    se <- sqrt((m4 - m$var^2 * (length(e$S) - 3) / (length(e$S) - 1)) / length(e$S))
    data.frame(item = sprintf("SpecRate %g", e$rate), observed = var(e$S),
               lower = var(e$S) - 1.96 * se, upper = var(e$S) + 1.96 * se,
               predicted = m$var, z = z, p = two_sided(z))
  }))
  new_check("ewens_variance", "Variance of the richness against Ewens' formula",
    "statistical", sprintf("%d per rate", length(ed[[1]]$S)),
    "Var[S] = sum over i < J of theta i / (theta + i)^2",
    "z of the sample variance, standard error from the formula's fourth central moment",
    "Holm-adjusted p >= 0.0027 (Bonferroni over the rates)",
    items, p = bonferroni(items$p), figure = "ewens_richness.png")
}

check_ewens_distribution <- function(ed) {
  items <- do.call(rbind, lapply(ed, function(e) {
    f <- chisq_fit(e$S, e$pmf)
    data.frame(item = sprintf("SpecRate %g", e$rate), observed = f$statistic,
               lower = NA, upper = NA, predicted = f$df, z = NA, p = f$p)
  }))
  new_check("ewens_distribution", "Distribution of the richness against Ewens' formula",
    "statistical", sprintf("%d per rate", length(ed[[1]]$S)),
    "P(S = k) of Ewens' formula (a sum of independent Bernoulli(theta / (theta + i)))",
    "chi-square goodness of fit (observed: chi-square, predicted: degrees of freedom), classes pooled to 5 expected",
    "Holm-adjusted p >= 0.0027 (Bonferroni over the rates)",
    items, p = bonferroni(items$p), figure = "ewens_richness.png")
}

check_ewens_estimates <- function(ed) {
  items <- do.call(rbind, lapply(ed, function(e) {
    k <- seq_along(e$pmf); use <- (e$pmf > 1e-15 | k %in% e$S) & k < e$J
    alpha_k <- rep(NA_real_, length(k)); theta_k <- alpha_k
    alpha_k[use] <- fisher_alpha(k[use], e$J)
    theta_k[use] <- theta_from_richness(k[use], e$J)
    out <- NULL
    for (what in c("Fisher's alpha", "theta estimate")) {
      table <- if (what == "Fisher's alpha") alpha_k else theta_k
      m <- moments_of(e$pmf, table)
      # Fisher's alpha is the suite's root; the theta estimate is the
      # program's (grid_after_dynamics of community), which theta_table
      # holds against the suite's root.
      x <- if (what == "Fisher's alpha") table[e$S] else e$theta_table
      z <- mean_z(x, m$mean, sqrt(m$var)); ci <- ci95(x)
      out <- rbind(out, data.frame(
        item = sprintf("%s, SpecRate %g (theta %.2f)", what, e$rate, e$theta),
        observed = mean(x), lower = ci[1], upper = ci[2], predicted = m$mean,
        z = z, p = two_sided(z)))
    }
    out
  }))
  new_check("ewens_estimates", "Fisher's alpha and the theta estimate against theta",
    "statistical", sprintf("%d per rate", length(ed[[1]]$S)),
    "E[alpha(S, J)] and E[theta(S, J)] over Ewens' P(S = k) of the cell's theta; alpha solves S = alpha ln(1 + J / alpha), theta(S, J) solves sum over i < J of theta / (theta + i) = S",
    "z of the mean estimate with the formula's standard deviation (observed: the suite's alpha of the run's S; the program's theta_estimate of the whole grid after the dynamics)",
    "Holm-adjusted p >= 0.0027 (Bonferroni over estimates and rates)",
    items, p = bonferroni(items$p), figure = "ewens_estimates.png")
}

check_ewens_octaves <- function(ed) {
  items <- do.call(rbind, lapply(ed, function(e) {
    expected <- tapply(ewens_abundances(e$J, e$theta), octave_of(1:e$J), sum)
    octaves <- as.integer(names(expected))
    per_run <- t(vapply(e$counts, function(n)
      tabulate(octave_of(n) + 1, max(octaves) + 1), numeric(max(octaves) + 1)))
    keep <- expected >= 0.5
    do.call(rbind, lapply(octaves[keep], function(o) {
      x <- per_run[, o + 1]; ci <- ci95(x); z <- mean_z(x, expected[o + 1])
      data.frame(item = sprintf("SpecRate %g, %d-%d individuals", e$rate, 2^o,
                                2^(o + 1) - 1),
                 observed = mean(x), lower = ci[1], upper = ci[2],
                 predicted = expected[[o + 1]], z = z, p = two_sided(z))
    }))
  }))
  new_check("ewens_octaves", "Species per abundance octave against Ewens' formula",
    "statistical", sprintf("%d per rate", length(ed[[1]]$S)),
    "E[C_j] = theta / j x prod over i < j of (J - i) / (theta + J - 1 - i), summed over j in 2^o .. 2^(o+1) - 1",
    "z of the mean number of species per octave (sample standard deviation), octaves expecting 0.5 species or more",
    "Holm-adjusted p >= 0.0027 (Bonferroni over octaves and rates)",
    items, p = bonferroni(items$p), figure = "ewens_octaves.png")
}

check_alpha_table <- function(res) {
  g <- res$ewens$group
  st <- community_rows(res$ewens$dir)
  mine <- fisher_alpha(st$species_richness, st$individuals)
  off <- st$fisher_alpha - mine
  ok <- all(off >= 0 & off <= 0.0101 + 1e-4)
  items <- data.frame(item = "table's fisher_alpha minus the root",
    observed = min(off), lower = NA, upper = max(off), predicted = 0.01, z = NA,
    p = NA)
  new_check("alpha_table", "The tables' Fisher's alpha is the root to the search's resolution",
    "exact", sprintf("%d runs", nrow(st)),
    "the program's search ends on the first point of its 0.01 grid above the root of S = alpha ln(1 + N / alpha)",
    "table's alpha minus the suite's root, over every run of the Moran cells (observed: smallest, upper: largest)",
    "0 <= difference <= 0.0101 in every run", items, pass = ok)
}

# The program's theta estimate (community and grid_series) is the root of
# S = sum over i < N of theta / (theta + i) for its row's S and N.
check_theta_table <- function(res, names) {
  rows <- do.call(rbind, lapply(names, function(name) {
    d <- res[[name]]$dir
    grid <- res[[name]]$grid
    sample <- community_rows(d, "total_sample")
    series <- grid_series(d)
    rbind(data.frame(what = "grid_after_dynamics", S = grid$species_richness, N = grid$individuals,
                     theta = grid$theta_estimate),
          data.frame(what = "total_sample", S = sample$species_richness, N = sample$individuals,
                     theta = sample$theta_estimate),
          data.frame(what = "grid_series", S = series$species_alive, N = series$individuals,
                     theta = series$theta_estimate))
  }))
  # One root per distinct (S, N): the series repeats them often.
  pairs <- unique(rows[c("S", "N")])
  pairs$root <- theta_from_richness(pairs$S, pairs$N)
  rows$root <- pairs$root[match(paste(rows$S, rows$N), paste(pairs$S, pairs$N))]
  finite <- is.finite(rows$root) & rows$root > 0
  off <- abs(rows$theta[finite] - rows$root[finite]) / rows$root[finite]
  same_edges <- identical(rows$theta[!finite], rows$root[!finite])
  items <- data.frame(item = sprintf("%s: relative difference from the root", unique(rows$what)),
    observed = vapply(unique(rows$what), function(w) max(off[rows$what[finite] == w], 0), 0),
    lower = NA, upper = NA, predicted = 0, z = NA, p = NA)
  new_check("theta_table", "The tables' theta estimate is the root of Ewens' expected richness",
    "exact", sprintf("%d rows", nrow(rows)),
    "theta_estimate solves S = sum over i = 0 .. N-1 of theta / (theta + i) for the row's species S and individuals N (0 for one species, INF when S = N)",
    "largest relative difference of the program's theta_estimate from the suite's root, per table (every run of the single cells)",
    "<= 1e-8 in every row; 0 and INF where the root is", items,
    pass = length(off) > 0 && max(off) <= 1e-8 && same_edges)
}

# Where the sample is the whole grid, the whole grid after the dynamics
# (grid_species and its community row) is the sum of the cells and the
# total sample's row.
check_grid_tables <- function(res, names) {
  measures <- c("species_richness", "individuals", "fisher_alpha", "theta_estimate",
                "shannon_diversity", "simpson_diversity", "evar_evenness")
  out <- lapply(names, function(name) {
    d <- res[[name]]$dir
    cells <- cells_at(d)
    summed <- aggregate(count ~ set + replicate + species, cells, sum)
    grid <- abundances_after(d)
    key <- function(x) paste(x$set, x$replicate, x$species)
    same_species <- setequal(key(summed), key(grid)) &&
      all(summed$count == grid$count[match(key(summed), key(grid))])
    a <- res[[name]]$grid; b <- community_rows(d, "total_sample")
    b <- b[match(paste(a$set, a$replicate), paste(b$set, b$replicate)), ]
    same_rows <- nrow(a) > 0 && all(vapply(measures, function(m) identical(a[[m]], b[[m]]), TRUE))
    c(species = same_species, rows = same_rows, runs = nrow(a))
  })
  ok <- all(vapply(out, function(x) x[["species"]] && x[["rows"]], TRUE))
  items <- data.frame(item = sprintf("%s: grid_species = sum of the cells; grid row = total_sample row", names),
    observed = vapply(out, function(x) x[["species"]] + x[["rows"]], 0), lower = NA, upper = NA,
    predicted = 2, z = NA, p = NA)
  new_check("grid_tables", "The whole grid after the dynamics is the sum of its cells",
    "exact", sprintf("%d runs", sum(vapply(out, function(x) x[["runs"]], 0))),
    "with the whole grid as the sample (Method all, SampA = Areal), grid_species holds each species' individuals summed over the cells, and community's grid_after_dynamics row equals its total_sample row",
    "per group: the two equalities that hold (observed, of 2)",
    "both exact in every run", items, pass = ok)
}

# ---- Pairwise identity ---------------------------------------------------

check_identity <- function(res, name, id, title, figure) {
  rows <- identity_rows(res[[name]]$group, res[[name]]$species)
  items <- identity_items(rows)
  list(check = new_check(id, title, "statistical",
    sprintf("%d per time", res[[name]]$group$replicates),
    "F after C cycles: 1 - F -> c (1 - F) per turn, c = (J - 1)(J + n + 2) / ((J + n)(J + 1)); F -> (1 - 2/J)^k (1 - 2q/J) F per speciation step; no speciation in the last cycle",
    "z of the mean pair identity sum n(n - 1) / (J(J - 1)) (sample standard deviation)",
    "Holm-adjusted p >= 0.0027 (Bonferroni over the times)",
    items, p = bonferroni(items$p), figure = figure), rows = rows)
}

# ---- Pure drift ----------------------------------------------------------

check_drift_identity <- function(res) {
  rows <- identity_rows(res$drift$group, res$drift$species)
  rows$observed <- 1 - rows$observed
  rows$predicted <- 1 - rows$predicted; rows$naive <- 1 - rows$naive
  live <- rows[rows$ind_fac < 1000, ]
  items <- identity_items(live)
  list(check = new_check("drift_heterozygosity",
    "Pure drift: the loss of heterozygosity",
    "statistical", sprintf("%d per time", res$drift$group$replicates),
    "H = 1 - F falls by c = (J - 1)(J + n + 2) / ((J + n)(J + 1)) per turn (SpecRate 0)",
    "z of the mean H (sample standard deviation)",
    "Holm-adjusted p >= 0.0027 (Bonferroni over the times)",
    items, p = bonferroni(items$p), figure = "drift.png"), rows = rows)
}

check_drift_neutrality <- function(res) {
  g <- res$drift$group; a <- abundances_after(res$drift$dir)
  items <- NULL
  for (s in seq_len(nrow(g$sets))) {
    p <- g$sets[s, ]
    one <- a[a$set == s, ]
    full <- matrix(0, g$replicates, p$Species)
    full[cbind(one$replicate, one$species)] <- one$count
    for (sp in seq_len(p$Species)) {
      x <- full[, sp]; ci <- ci95(x); z <- mean_z(x, p$maxD)
      if (sd(x) > 0)
        items <- rbind(items, data.frame(item = sprintf("%s species %d", p$label, sp),
          observed = mean(x), lower = ci[1], upper = ci[2], predicted = p$maxD,
          z = z, p = two_sided(z)))
    }
    if (p$IndFac >= 1000) {
      winners <- apply(full, 1, which.max)
      fixed <- apply(full, 1, function(r) sum(r > 0) == 1)
      f <- chisq.test(tabulate(winners[fixed], p$Species))
      items <- rbind(items, data.frame(item = sprintf("%s: which species fixed (%d of %d fixed)",
        p$label, sum(fixed), length(fixed)), observed = f$statistic, lower = NA,
        upper = NA, predicted = p$Species - 1, z = NA, p = f$p.value))
    }
  }
  new_check("drift_neutrality", "Pure drift: every species' abundance is a martingale",
    "statistical", sprintf("%d per time", g$replicates),
    "E[n_i(t)] = n_i(0) = 10 for each of 10 species; once one species is left, each is the survivor with probability n_i(0) / J = 1/10",
    "z of each species' mean abundance (sample standard deviation); chi-square of the survivors against uniform",
    "Holm-adjusted p >= 0.0027 (Bonferroni over species, times and survivors)",
    items, p = bonferroni(items$p), figure = "drift.png")
}

check_drift_no_new <- function(res) {
  g <- res$drift$group; sp <- res$drift$species
  richness <- vapply(sp$counts, length, 0L)
  ok <- all(sp$top <= 10) && all(richness <= 10)
  new_check("drift_no_new_species", "Pure drift makes no species",
    "exact", sprintf("%d runs", length(sp$top)),
    "SpecRate 0: no speciation step makes a species, so no species number exceeds the 10 placed",
    "highest species number and richness over every run of the drift cells",
    "exactly <= 10 in every run",
    data.frame(item = "highest species number", observed = max(sp$top), lower = NA,
               upper = max(richness), predicted = 10, z = NA, p = NA),
    pass = ok)
}

# Per run of a grid whose cells keep their sizes (DFix 0): the counters of
# every cycle and the cycles to the goal, from the cells as placed.
grid_cycles <- function(res, name) {
  g <- res[[name]]$group; r <- res[[name]]$runs
  sizes <- cell_sizes(res[[name]]$dir)
  keep <- which(g$sets$DFix[r$set] == 0)
  lapply(keep, function(i) {
    p <- g$sets[r$set[i], ]
    cells <- sizes[sizes$set == r$set[i] & sizes$replicate == r$replicate[i], ]
    cells <- cells[order(cells$x, cells$y), ]
    k <- grid_cycle_counts(cells$before, p$Birth, p$mig)
    list(run = r[i, ], params = p, total = sum(cells$before), counts = k,
         cycles = cycles_to_goal(sum(cells$before), p$IndFac, k$handled))
  })
}

# ---- Speciation events ---------------------------------------------------

event_rows <- function(res, names, grids) {
  grid_rows <- do.call(rbind, lapply(grids, function(name) {
    sp <- species_per_run(res[[name]]$dir)
    do.call(rbind, lapply(grid_cycles(res, name), function(gc) {
      p <- gc$params
      ev <- speciation_events(gc$counts$regular, gc$total, p$Birth, p$SpecRate)
      data.frame(group = name, label = p$label, birth = p$Birth,
                 rate = p$SpecRate, births = gc$counts$regular,
                 steps = gc$cycles - 1, fixed = ev$fixed, extra = ev$extra,
                 x = ev$x, events = max(sp$top[[run_key(gc$run$set, gc$run$replicate)]],
                                        p$Species) - p$Species)
    }))
  }))
  rbind(grid_rows, do.call(rbind, lapply(names, function(name) {
    g <- res[[name]]$group; sp <- res[[name]]$species
    do.call(rbind, lapply(seq_len(nrow(g$sets)), function(s) {
      p <- g$sets[s, ]
      J <- p$Species * p$maxD
      b <- regular_births(J, p$Birth)
      ev <- speciation_events(b, J, p$Birth, p$SpecRate)
      C <- cycles_to_goal(J, p$IndFac, 2 * b)
      keys <- run_key(s, seq_len(g$replicates))
      data.frame(group = name, label = p$label, birth = p$Birth,
                 rate = p$SpecRate, births = b, steps = C - 1, fixed = ev$fixed,
                 extra = ev$extra, x = ev$x,
                 events = pmax(sp$top[keys], p$Species) - p$Species)
    }))
  })))
}

check_events_fixed <- function(rows) {
  sure <- rows[rows$extra %in% c(0, 1), ]
  predicted <- sure$steps * (sure$fixed + sure$extra)
  wrong <- sure$events != predicted
  items <- do.call(rbind, lapply(split(seq_len(nrow(sure)), sure$label), function(i) {
    data.frame(item = sure$label[i[1]], observed = mean(sure$events[i] / sure$steps[i]),
               lower = min(sure$events[i] / sure$steps[i]),
               upper = max(sure$events[i] / sure$steps[i]),
               predicted = sure$fixed[i[1]] + sure$extra[i[1]], z = NA, p = NA)
  }))
  new_check("speciation_events_rule", "Speciation events per cycle follow the floor rule",
    "exact", sprintf("%d runs", nrow(sure)),
    "floor(x) events per speciation step, x = the cycle's regular births x SpecRate in float (a grid's migration births not counted), plus one when TotalIndividuals x Birth x SpecRate < 1 and x >= 1",
    "new species numbers per speciation step in each run (observed: mean, lower/upper: range)",
    "exactly equal in every run", items, pass = !any(wrong),
    figure = "events.png")
}

check_events_random <- function(rows) {
  maybe <- rows[rows$extra > 0 & rows$extra < 1, ]
  items <- do.call(rbind, lapply(split(seq_len(nrow(maybe)), maybe$label), function(i) {
    r <- maybe[i, ]
    extra <- sum(r$events - r$steps * r$fixed); trials <- sum(r$steps)
    bt <- binom.test(extra, trials, r$extra[1])
    data.frame(item = r$label[1], observed = extra / trials,
               lower = bt$conf.int[1], upper = bt$conf.int[2],
               predicted = r$extra[1], z = NA, p = bt$p.value)
  }))
  new_check("speciation_events_chance", "The extra speciation event's probability",
    "statistical", "every replicate of the cells concerned",
    "one extra event per step with probability P(u < x) = ceiling(x 2^24) / 2^24, x = births x SpecRate, when TotalIndividuals x Birth x SpecRate < 1",
    "exact binomial test of the extra events over all speciation steps",
    "Holm-adjusted p >= 0.0027 (Bonferroni over the cells)",
    items, p = bonferroni(items$p), figure = "events.png")
}

# ---- Counting rules of the run -------------------------------------------

check_cycles <- function(res, single, grids) {
  bad <- 0; total <- 0
  items <- NULL
  for (name in single) {
    g <- res[[name]]$group; r <- res[[name]]$runs
    p <- g$sets[r$set, ]
    J <- p$Species * p$maxD
    b <- mapply(regular_births, J, p$Birth)
    C <- mapply(cycles_to_goal, J, p$IndFac, 2 * b)
    ok <- r$cycles_run == C & r$individuals_handled == C * 2 * b &
      r$last_cycle_births == b & r$last_cycle_deaths == b &
      r$last_cycle_emigrations == 0 & r$last_cycle_immigrations == 0 &
      r$last_cycle_source_births == 0
    bad <- bad + sum(!ok); total <- total + length(ok)
    items <- rbind(items, data.frame(item = name, observed = sum(ok), lower = NA,
      upper = NA, predicted = length(ok), z = NA, p = NA))
  }
  for (name in grids) {
    ok <- vapply(grid_cycles(res, name), function(gc) {
      r <- gc$run; k <- gc$counts; C <- gc$cycles
      r$cycles_run == C && r$individuals_handled == C * k$handled &&
        r$last_cycle_births == k$births && r$last_cycle_deaths == k$deaths &&
        r$last_cycle_emigrations == k$emigrations &&
        r$last_cycle_immigrations == k$immigrations &&
        r$last_cycle_source_births == k$source_births
    }, TRUE)
    bad <- bad + sum(!ok); total <- total + length(ok)
    items <- rbind(items, data.frame(item = paste(name, "(DFix 0)"), observed = sum(ok),
      lower = NA, upper = NA, predicted = length(ok), z = NA, p = NA))
  }
  new_check("cycle_counts", "Cycles, individuals handled and the last cycle's events",
    "exact", sprintf("%d runs", total),
    "a cell of N0 has n + 1 births and n + 1 deaths, n = round(N0 x Birth); with migration ceil(E) emigration and ceil(I) immigration events of 4 individuals handled each, E = N1 x mig; the run ends at the first cycle whose handled individuals reach N x IndFac",
    "cycles run, individuals handled and the five counters of the last cycle, per run (observed: runs that agree)",
    "exactly equal in every run", items, pass = bad == 0)
}

check_conservation <- function(res, names) {
  items <- NULL; bad <- 0; total <- 0
  for (name in names) {
    g <- res[[name]]$group
    sizes <- cell_sizes(res[[name]]$dir)
    runs <- res[[name]]$runs
    cells_ok <- tapply(sizes$before == sizes$after, run_key(sizes$set, sizes$replicate), all)
    after <- tapply(sizes$after, run_key(sizes$set, sizes$replicate), sum)
    placed <- setNames(runs$individuals_placed, run_key(runs$set, runs$replicate))
    ok <- cells_ok & after[names(cells_ok)] == placed[names(cells_ok)]
    bad <- bad + sum(!ok); total <- total + length(ok)
    items <- rbind(items, data.frame(item = name, observed = sum(ok), lower = NA,
      upper = NA, predicted = length(ok), z = NA, p = NA))
  }
  new_check("conservation", "Individuals and every cell's size are kept",
    "exact", sprintf("%d runs", total),
    "Succ no: every birth of a turn has its death, every arrival its compensating death and every departure its compensating birth, for any DFix",
    "each cell's size after the dynamics against before, and the grid's total against the individuals placed (observed: runs that agree)",
    "exactly equal in every cell of every run", items, pass = bad == 0)
}

check_equivalent <- function(res) {
  tables <- c("species_samples", "unit_counts", "unit_measures", "community",
              "sample_sizes", "sets")
  differing <- c("label", "disp", "mig_rate_per_cycle")
  same <- function(a, b) all(vapply(tables, function(t) {
    x <- read.csv(file.path(res[[a]]$dir, paste0(t, ".csv")))
    y <- read.csv(file.path(res[[b]]$dir, paste0(t, ".csv")))
    x <- x[setdiff(names(x), differing)]; y <- y[setdiff(names(y), differing)]
    identical(x, y)
  }, TRUE))
  pairs <- list(c("same-disp-0.01", "same-disp-0.99"),
                c("same-disp-0.01", "same-mig-0.001"))
  ok <- vapply(pairs, function(pr) same(pr[1], pr[2]), TRUE)
  items <- data.frame(item = c("Disp 0.01 and Disp 0.99",
                               "mig 0.01 and mig 0.001 (cells below 100)"),
                      observed = as.numeric(ok), lower = NA, upper = NA,
                      predicted = 1, z = NA, p = NA)
  new_check("equivalent_settings", "Settings the model cannot tell apart give identical results",
    "exact", sprintf("%d replicates per setting", res[["same-disp-0.01"]]$group$replicates),
    "any Disp strictly between 0 and 1 is the same kernel; any mig with 0 < N1 x mig <= 1 gives one emigration and one immigration event per cell and cycle",
    "every table of the two runs (same seed), the differing parameter columns left out (observed: 1 when identical)",
    "identical", items, pass = all(ok))
}

# ---- Dispersal kernel ----------------------------------------------------

# Per run of a grid: mean cell richness, Whittaker's beta, the species-area
# exponent z of square blocks and the distance decay of Sorensen similarity.
grid_measures <- function(cells, areal) {
  species <- sort(unique(cells$species))
  A <- matrix(0, areal * areal, length(species))
  A[cbind((cells$x - 1) * areal + cells$y, match(cells$species, species))] <- cells$count
  P <- A > 0
  rich <- rowSums(P)
  sides <- which(areal %% seq_len(areal) == 0)
  cx <- rep(1:areal, each = areal); cy <- rep(1:areal, times = areal)
  mean_s <- vapply(sides, function(s) {
    block <- ((cx - 1) %/% s) * (areal %/% s) + (cy - 1) %/% s
    mean(rowSums(rowsum(P * 1, block) > 0))
  }, 0)
  z <- unname(coef(lm(log(mean_s) ~ log(sides^2)))[2])
  shared <- tcrossprod(P * 1)
  sor <- 2 * shared / outer(rich, rich, `+`)
  d <- sqrt(outer(cx, cx, `-`)^2 + outer(cy, cy, `-`)^2)
  up <- upper.tri(d)
  decay <- -unname(coef(lm(sor[up] ~ d[up]))[2])
  c(richness = mean(rich), beta = length(species) / mean(rich), z = z,
    decay = decay)
}

dispersal_data <- function(res) {
  g <- res$dispersal$group
  cells <- cells_at(res$dispersal$dir)
  parts <- split(cells, run_key(cells$set, cells$replicate))
  m <- t(vapply(parts, grid_measures, numeric(4), areal = g$sets$Areal[1]))
  set <- vapply(parts, function(p) p$set[1], 0)
  replicate <- vapply(parts, function(p) p$replicate[1], 0)
  v <- res$dispersal$verdicts
  verdict <- v$richness_verdict[match(run_key(set, replicate), run_key(v$set, v$replicate))]
  data.frame(set = set, label = g$sets$label[set], m, verdict = verdict)
}

# The kernels whose ordering is tested: up to a sixth of the grid's side.
# Wider ones (DispSD 4, a third of the side) come close to no dispersal
# limitation at equilibrium and are shown beside them.
tested_kernels <- function(labels) {
  kernels <- grep("^kernel", unique(labels), value = TRUE)   # narrowest first
  kernels[as.numeric(sub("^kernel-", "", kernels)) <= 2]
}

check_dispersal <- function(dd) {
  order_of <- tested_kernels(dd$label)
  measures <- c(richness = "lower", beta = "higher", z = "higher",
                decay = "higher")
  items <- NULL
  for (i in seq_len(length(order_of) - 1)) {
    narrow <- dd[dd$label == order_of[i], ]; wide <- dd[dd$label == order_of[i + 1], ]
    for (m in names(measures)) {
      p <- if (measures[[m]] == "lower") greater_p(wide[[m]], narrow[[m]])
           else greater_p(narrow[[m]], wide[[m]])
      items <- rbind(items, data.frame(
        item = sprintf("%s %s under %s than under %s", m, measures[[m]],
                       order_of[i], order_of[i + 1]),
        observed = mean(narrow[[m]]), lower = NA, upper = NA,
        predicted = mean(wide[[m]]), z = NA, p = p))
    }
  }
  levelled <- sum(dd$verdict == "levelled_off", na.rm = TRUE)
  new_check("dispersal_ordering", "A narrower kernel: lower cell richness, higher beta, z and distance decay",
    "ordering", sprintf("%d per kernel", sum(dd$label == order_of[1])),
    "for kernels of DispSD 0.5 < 1 < 2 cells on a grid of 12 x 12 at equilibrium (IndFac 3000): mean cell richness rises, Whittaker's beta, the species-area z of square blocks and the distance decay (minus the slope of Sorensen similarity over distance) fall",
    "one-sided Welch t-test per neighbouring pair of kernels and measure (observed: narrower kernel's mean, predicted: the wider one's)",
    "every p < 0.001", items, pass = all(items$p < ordering_alpha),
    note = sprintf("a kernel of 4 cells (a third of the side) and no dispersal limitation (Disp 1) are shown in the figure and docs/model.md beside them: close to each other in richness, beta and z; the program judged the richness of %d of %d runs levelled off",
                   levelled, nrow(dd)),
    figure = "dispersal.png")
}

# ---- Random fission against point mutation -------------------------------

fission_data <- function(res) {
  pick <- function(counts) data.frame(
    singletons = vapply(counts, function(n) mean(n == 1), 0),
    evenness = vapply(counts, function(n) {
      q <- n / sum(n); -sum(q * log(q)) / log(length(n)) }, 0),
    richness = vapply(counts, length, 0L))
  ed <- res$ewens; s <- which(ed$group$sets$SpecRate == 0.01)
  point <- ed$species$counts[run_key(s, seq_len(ed$group$replicates))]
  fission <- res$fission$species$counts
  rbind(cbind(mode = "point mutation", pick(point)),
        cbind(mode = "random fission", pick(fission)))
}

check_fission <- function(fd) {
  p <- fd[fd$mode == "point mutation", ]; r <- fd[fd$mode == "random fission", ]
  items <- data.frame(
    item = c("share of singletons lower under random fission",
             "Pielou evenness higher under random fission"),
    observed = c(mean(r$singletons), mean(r$evenness)), lower = NA, upper = NA,
    predicted = c(mean(p$singletons), mean(p$evenness)), z = NA,
    p = c(greater_p(p$singletons, r$singletons), greater_p(r$evenness, p$evenness)))
  new_check("fission_vs_point", "Random fission: fewer rare species and higher evenness than point mutation",
    "ordering", sprintf("%d fission, %d point mutation", nrow(r), nrow(p)),
    "a Moran cell of 1000 at SpecRate 0.01: a new species founded by a random share of its parent's individuals is rarely a singleton",
    "one-sided Welch t-test (observed: random fission's mean, predicted: point mutation's)",
    "every p < 0.001", items, pass = all(items$p < ordering_alpha),
    figure = "fission.png")
}
