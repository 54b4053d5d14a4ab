# Predictions of the suite, computed from the model's rules and from neutral
# theory. docs/model.md derives every formula used here.

# ---- Counting rules of a cycle -------------------------------------------

# A cell of size N0 has n = round(N0 x Birth) and then n + 1 births and
# n + 1 deaths in its turn (N0 x Birth is a float product).
regular_births <- function(cell_size, birth) {
  round_half_away(f32_mul(cell_size, birth)) + 1
}

# Speciation events after a cycle with `births` regular births, in a
# metacommunity of `total` individuals: floor(x) events with
# x = births x SpecRate (float), plus one more with probability P(u < x)
# when total x Birth x SpecRate < 1. Returns the fixed part and that
# probability.
speciation_events <- function(births, total, birth, spec_rate) {
  if (spec_rate <= 0 || spec_rate >= 1) {
    return(list(fixed = 0, extra = 0, x = 0))
  }
  v <- f32(spec_rate)
  x <- f32_mul(births, v)
  expected <- f32_mul(f32_mul(total, birth), v)
  extra <- if (expected < 1) uniform_below(x) else 0
  list(fixed = floor(x), extra = extra, x = x)
}

# Cycles a run needs: the first c whose handled individuals, c x per_cycle
# (converted to float), reach total x IndFac (a float product).
cycles_to_goal <- function(total, ind_fac, per_cycle) {
  goal <- f32_mul(total, ind_fac)
  if (goal <= 0) return(0)
  c <- max(1, ceiling(goal / per_cycle))
  while (c > 1 && f32((c - 1) * per_cycle) >= goal) c <- c - 1
  while (f32(c * per_cycle) < goal) c <- c + 1
  c
}

# One cycle of a zero-sum grid whose cells keep their sizes (DFix 0, every
# cell occupied, migration on): the counters the cycle ends with. Cells are
# handled in the engine's order (x outer, y inner); the immigration count of
# a cell uses the cycle's deaths and births so far.
grid_cycle_counts <- function(sizes, birth, mig) {
  births <- 0; deaths <- 0; emig <- 0; immig <- 0; source <- 0; regular <- 0
  m <- f32(mig)
  for (n1 in sizes) {
    b <- regular_births(n1, birth)
    births <- births + b; deaths <- deaths + b; regular <- regular + b
    e <- f32(n1 * m)                      # TargetSize = N1 with DFix 0
    i <- f32(f32(f32(deaths) + e) - f32(births))
    ne <- if (e > 0) ceiling(e) else 0
    ni <- if (e > 0 && i > 0) ceiling(i) else 0
    births <- births + ne + ni; deaths <- deaths + ne + ni
    emig <- emig + ne + ni; immig <- immig + ne; source <- source + ni
  }
  list(births = births, deaths = deaths, emigrations = emig,
       immigrations = immig, source_births = source, regular = regular,
       handled = births + deaths + emig + immig + source)
}

# ---- Pairwise identity of one cell ---------------------------------------

# The probability F that two distinct individuals of a cell of J belong to
# one species, through the turn of a single cell (point mutation). A turn
# of n + 1 births then n + 1 deaths maps 1 - F to c (1 - F); a speciation
# step maps F to mu F.
identity_factors <- function(J, birth, spec_rate, naive = FALSE) {
  b <- regular_births(J, birth)
  n <- b - 1
  c <- if (naive) (1 - 2 / (J * (J + 1)))^b
       else (J - 1) * (J + n + 2) / ((J + n) * (J + 1))
  ev <- speciation_events(b, J, birth, spec_rate)
  mu <- (1 - 2 / J)^ev$fixed * (1 - ev$extra * 2 / J)
  list(c = c, mu = mu, births = b, events = ev)
}

# F after `cycles` cycles from F0; the last cycle of a run has no speciation.
identity_after <- function(F0, cycles, fac) {
  if (cycles <= 0) return(F0)
  a <- fac$mu * (1 - fac$c); r <- fac$mu * fac$c
  steady <- a / (1 - r)
  before_last <- steady + r^(cycles - 1) * (F0 - steady)
  1 - fac$c * (1 - before_last)
}

identity_steady <- function(fac) {
  fac$mu * (1 - fac$c) / (1 - fac$mu * fac$c)
}

# The theta of the sampling formula whose pair identity 1 / (1 + theta) is
# the cell's steady identity.
theta_of_cell <- function(fac) 1 / identity_steady(fac) - 1

# ---- Ewens' sampling formula ---------------------------------------------

# P(S = k), k = 1..J: S is a sum of independent Bernoulli(theta / (theta + i)),
# i = 0..J-1.
ewens_richness <- function(J, theta) {
  p <- 1
  for (i in 0:(J - 1)) {
    q <- theta / (theta + i)
    p <- c(p * (1 - q), 0) + c(0, p * q)
  }
  p[-1]
}

# Expected number of species with exactly j individuals, j = 1..J.
ewens_abundances <- function(J, theta) {
  j <- 1:J
  theta / j * exp(lgamma(J + 1) - lgamma(J - j + 1) +
                  lgamma(theta + J - j) - lgamma(theta + J))
}

# Octave of an abundance: 1, 2-3, 4-7, ... (octave 0, 1, 2, ...).
octave_of <- function(n) floor(log2(n))

# The exact richness distribution of a single cell in the Moran limit
# (Birth 0, point mutation): the genealogy of all J individuals traced back
# through alternating speciation steps (a lineage of k mutates with
# probability p k / J) and birth-death steps (two of k merge with
# probability k (k - 1) / (J (J + 1))), starting with the last turn.
moran_cell_richness <- function(J, p) {
  at_speciation <- numeric(J); at_turn <- numeric(J); at_turn[1] <- 1
  for (k in J:2) {
    a <- p * k / J; b <- k * (k - 1) / (J * (J + 1))
    d <- 1 - (1 - a) * (1 - b)
    mutated <- at_speciation * (a / d) + at_turn * ((1 - b) * a / d)
    merged <- at_speciation * ((1 - a) * b / d) + at_turn * (b / d)
    at_turn <- c(0, mutated[-J])   # one more species; next step a turn
    at_speciation <- merged        # next step a speciation step
  }
  at_speciation + at_turn          # index m + 1: m mutations, S = m + 1
}

# ---- Estimates from S and N ----------------------------------------------

# Fisher's alpha: the root of S = alpha ln(1 + N / alpha) (needs N > S).
fisher_alpha <- function(S, N) {
  vapply(seq_along(S), function(i) {
    s <- S[i]; n <- if (length(N) == 1) N else N[i]
    if (n <= s || s < 1) return(NA_real_)
    uniroot(function(a) a * log1p(n / a) - s, c(1e-9, 1e9),
            tol = 1e-12)$root
  }, numeric(1))
}

# The theta of the sampling formula whose expected richness in N is S.
theta_from_richness <- function(S, N) {
  vapply(seq_along(S), function(i) {
    s <- S[i]; n <- if (length(N) == 1) N else N[i]
    if (s <= 1) return(0)
    if (s >= n) return(Inf)
    k <- 0:(n - 1)
    uniroot(function(t) sum(t / (t + k)) - s, c(1e-9, 1e9),
            tol = 1e-12)$root
  }, numeric(1))
}

# Mean and variance of g(S) when S has the distribution p over 1..J.
moments_of <- function(p, g) {
  keep <- p > 0 & is.finite(g)
  m <- sum(p[keep] * g[keep]) / sum(p[keep])
  list(mean = m, var = sum(p[keep] * (g[keep] - m)^2) / sum(p[keep]))
}
