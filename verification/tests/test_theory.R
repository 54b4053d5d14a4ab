# Tests of the suite's predictions: each formula against an independent
# computation (exhaustive Markov chains of tiny cells, enumeration of
# partitions, vegan), so that a check of the program never rests on a
# wrong prediction. Run: Rscript verification/tests/test_theory.R
here <- local({
  args <- commandArgs(trailingOnly = FALSE)
  f <- sub("^--file=", "", args[grepl("^--file=", args)])
  normalizePath(file.path(dirname(f), ".."))
})
source(file.path(here, "R", "float32.R"))
source(file.path(here, "R", "theory.R"))

failures <- 0; passed <- 0
expect <- function(ok, what) {
  if (isTRUE(all(ok))) { passed <<- passed + 1 }
  else { failures <<- failures + 1; cat("FAIL:", what, "\n") }
}
near <- function(a, b, tol) all(abs(a - b) <= tol)

# ---- Single precision ----------------------------------------------------
float_cases <- list(
  list(0.1, 0.100000001490116119384765625),
  list(0.0198, 0.019799999892711639404296875),
  list(1 + 2^-24, 1),                 # a tie goes to the even neighbour
  list(1 + 3 * 2^-24, 1 + 2^-22),
  list(-2.5, -2.5),
  list(1e-40, 1e-40 - (1e-40 %% 2^-149)))  # subnormal grid
for (case in float_cases)
  expect(f32(case[[1]]) == case[[2]], sprintf("f32(%g)", case[[1]]))
expect(f32_mul(100, 0.02) == 2, "100 x 0.02 rounds up to 2 in float")
expect(100 * f32(0.02) < 2, "... while the exact product is below 2")
expect(uniform_below(c(-1, 0, 2^-24, 0.5, 1.5)) == c(0, 0, 2^-24, 0.5, 1),
       "P(u < x) on the 2^-24 grid")
expect(round_half_away(c(0.5, 1.5, -0.5, 2.4999)) == c(1, 2, -1, 2),
       "halves away from zero")

# ---- Counting rules ------------------------------------------------------
event_cases <- data.frame(
  births = c(101, 101, 100, 101, 101, 1, 101),
  total = c(1000, 1000, 1000, 1000, 1000, 1000, 1000),
  birth = c(0.1, 0.1, 0.099, 0.1, 0.1, 0, 0.1),
  rate = c(0.0198, 0.0199, 0.02, 0.00995, 0.0101, 0.01, 0.005),
  fixed = c(1, 2, 2, 1, 1, 0, 0),
  extra = c(0, 0, 0, 1, 0, uniform_below(f32(0.01)),
            uniform_below(f32_mul(101, 0.005))))
for (i in seq_len(nrow(event_cases))) {
  e <- event_cases[i, ]
  got <- speciation_events(e$births, e$total, e$birth, e$rate)
  expect(got$fixed == e$fixed && got$extra == e$extra,
         sprintf("speciation events, %d births at rate %g", e$births, e$rate))
}
expect(regular_births(1000, 0.099) == 100, "1000 x 0.099 gives 99 + 1 births")
expect(regular_births(1, 0.4) == 1 && regular_births(1, 0.5) == 2,
       "a cell of one: one birth below Birth 0.5, two from 0.5")
expect(cycles_to_goal(1000, 2000, 2) == 1e6, "Moran cell: one cycle, 2 handled")
expect(cycles_to_goal(1000, 20.1, 202) == 100, "goal 20100, 202 a cycle")
expect(cycles_to_goal(1000, 0, 2) == 0, "IndFac 0 runs no cycle")

g <- grid_cycle_counts(c(20, 21, 40), birth = 0.1, mig = 0.05)
# n + 1 = 3, 3, 5 births; E = 1, 1.05, 2 gives 1, 2, 2 events each way.
expect(g$regular == 11 && g$immigrations == 5 && g$source_births == 5 &&
       g$emigrations == 10 && g$births == 21 && g$handled == 11 * 2 + 40,
       "grid cycle counters")

# ---- Exhaustive chains of tiny cells -------------------------------------
# A distribution over the partitions of a cell: a list of count vectors and
# their probabilities. Each step of the turn is applied exactly.
part_key <- function(n) paste(sort(n, decreasing = TRUE), collapse = ",")
add_to <- function(acc, n, p) {
  k <- part_key(n)
  if (is.null(acc[[k]])) acc[[k]] <- list(n = sort(n, decreasing = TRUE), p = 0)
  acc[[k]]$p <- acc[[k]]$p + p
  acc
}
step_all <- function(dist, f) {
  acc <- list()
  for (s in dist) for (o in f(s$n)) acc <- add_to(acc, o$n, s$p * o$p)
  acc
}
birth_of <- function(n) lapply(seq_along(n), function(i) {
  m <- n; m[i] <- m[i] + 1; list(n = m, p = n[i] / sum(n)) })
death_of <- function(n) lapply(seq_along(n), function(i) {
  m <- n; m[i] <- m[i] - 1; list(n = m[m > 0], p = n[i] / sum(n)) })
mutant_of <- function(n) lapply(seq_along(n), function(i) {
  m <- n; m[i] <- m[i] - 1; list(n = c(m[m > 0], 1), p = n[i] / sum(n)) })
maybe <- function(f, q) function(n) c(list(list(n = n, p = 1 - q)),
  lapply(f(n), function(o) list(n = o$n, p = o$p * q)))
identity_of <- function(dist) sum(vapply(dist, function(s)
  s$p * sum(s$n * (s$n - 1)) / (sum(s$n) * (sum(s$n) - 1)), 0))
richness_of <- function(dist, J) {
  p <- numeric(J)
  for (s in dist) p[length(s$n)] <- p[length(s$n)] + s$p
  p
}
turn <- function(dist, b) {
  for (i in seq_len(b)) dist <- step_all(dist, birth_of)
  for (i in seq_len(b)) dist <- step_all(dist, death_of)
  dist
}
speciation <- function(dist, fixed, extra) {
  for (i in seq_len(fixed)) dist <- step_all(dist, mutant_of)
  if (extra > 0) dist <- step_all(dist, maybe(mutant_of, extra))
  dist
}

# The identity after a few cycles, births in batches, all three event rules.
chain_cases <- data.frame(J = c(4, 5, 4, 6), birth = c(0, 0.25, 0.5, 0.2),
                          rate = c(0.3, 0.6, 0.7, 0.05),
                          start = c("one", "singletons", "one", "singletons"))
for (i in seq_len(nrow(chain_cases))) {
  cc <- chain_cases[i, ]
  fac <- identity_factors(cc$J, cc$birth, cc$rate)
  n0 <- if (cc$start == "one") cc$J else rep(1, cc$J)
  dist <- add_to(list(), n0, 1)
  ok <- TRUE
  for (cycles in 1:6) {
    if (cycles > 1) dist <- speciation(dist, fac$events$fixed, fac$events$extra)
    dist <- turn(dist, fac$births)
    ok <- ok && near(identity_of(dist),
                     identity_after(if (cc$start == "one") 1 else 0, cycles, fac),
                     1e-12)
  }
  expect(ok, sprintf("identity recursion, J %d, Birth %g, rate %g, from %s",
                     cc$J, cc$birth, cc$rate, cc$start))
}

# The Moran cell's richness in the long run, against the chain itself.
for (J in c(3, 5)) {
  fac <- identity_factors(J, 0, 0.4)
  dist <- add_to(list(), J, 1)
  for (it in 1:800) {
    dist <- turn(dist, 1)
    dist <- speciation(dist, fac$events$fixed, fac$events$extra)
  }
  ended <- turn(dist, 1)   # a run ends on a turn without speciation
  p <- fac$events$extra
  expect(near(richness_of(ended, J), moran_cell_richness(J, p), 1e-9),
         sprintf("exact Moran richness, J %d", J))
  expect(near(identity_of(ended), 1 - fac$c * (1 - identity_steady(fac)), 1e-9),
         sprintf("steady identity, J %d", J))
}

# ---- Ewens' sampling formula ---------------------------------------------
# P(S = k) by enumerating the partitions of J with the formula itself.
partitions <- function(n, max = n) {
  if (n == 0) return(list(integer(0)))
  out <- list()
  for (first in min(n, max):1)
    for (rest in partitions(n - first, first)) out <- c(out, list(c(first, rest)))
  out
}
esf <- function(part, theta) {
  J <- sum(part); a <- tabulate(part, J)
  exp(lgamma(J + 1) + lgamma(theta) - lgamma(theta + J) +
      sum(a * log(theta / seq_len(J)) - lgamma(a + 1)))
}
for (theta in c(0.7, 4)) {
  J <- 8
  by_s <- numeric(J); by_j <- numeric(J)
  for (part in partitions(J)) {
    pr <- esf(part, theta)
    by_s[length(part)] <- by_s[length(part)] + pr
    by_j <- by_j + pr * tabulate(part, J)
  }
  expect(near(ewens_richness(J, theta), by_s, 1e-12),
         sprintf("Ewens richness by enumeration, theta %g", theta))
  expect(near(ewens_abundances(J, theta), by_j, 1e-12),
         sprintf("Ewens abundances by enumeration, theta %g", theta))
}
p <- ewens_richness(1000, 10)
expect(near(sum(p), 1, 1e-12) &&
       near(sum(seq_along(p) * p), sum(10 / (10 + 0:999)), 1e-9),
       "Ewens richness of 1000 sums to 1 with the Bernoulli mean")
# The Moran cell is Ewens' formula with theta = p (J + 1) up to a small
# discrepancy in the mean.
ex <- moran_cell_richness(1000, 0.01)
expect(abs(sum(seq_along(ex) * ex) - sum(seq_along(p) * ewens_richness(1000, 10.01))) < 0.05,
       "the Moran cell's mean richness is close to Ewens'")

# ---- Estimates -----------------------------------------------------------
S <- c(5, 20, 47, 300); N <- c(1000, 1000, 1000, 5000)
community <- lapply(seq_along(S), function(i) c(N[i] - S[i] + 1, rep(1, S[i] - 1)))
expect(near(fisher_alpha(S, N), vapply(community, vegan::fisher.alpha, 0), 1e-4),
       "Fisher's alpha against vegan")
th <- theta_from_richness(S, N)
expect(near(vapply(seq_along(S), function(i) sum(th[i] / (th[i] + 0:(N[i] - 1))), 0),
            S, 1e-8), "theta from richness solves the expected richness")
expect(is.na(fisher_alpha(10, 10)), "no alpha when N <= S")

cat(sprintf("%d passed, %d failed\n", passed, failures))
quit(status = if (failures > 0) 1 else 0)
