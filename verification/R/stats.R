# Statistical tests of the checks. A consistency check (the program against
# an exact prediction) gives one two-sided p-value, its items combined by
# Bonferroni; the suite corrects these p-values by Holm. An ordering check
# needs every one of its one-sided tests to be significant.

family_alpha <- 0.0027     # two-sided |z| = 3 for a single test
ordering_alpha <- 0.001    # one-sided, for every test of an ordering

two_sided <- function(z) 2 * pnorm(-abs(z))
bonferroni <- function(p) min(1, min(p) * length(p))

# z of a mean against a prediction; sd is the predicted standard deviation
# of one observation, or the sample's when the theory gives none.
mean_z <- function(x, predicted, sd = stats::sd(x)) {
  z <- (mean(x) - predicted) / (sd / sqrt(length(x)))
  if (is.nan(z)) 0 else z   # no spread and no difference
}

# z of a sample variance against the predicted variance s2, with the
# predicted fourth central moment m4 for its standard error.
variance_z <- function(x, s2, m4) {
  n <- length(x)
  (var(x) - s2) / sqrt((m4 - s2^2 * (n - 3) / (n - 1)) / n)
}

# Chi-square goodness of fit of integer observations to probabilities p
# over 1..length(p); neighbouring values are pooled until every class
# expects at least 5.
chisq_fit <- function(x, p) {
  n <- length(x)
  observed <- tabulate(x, length(p))
  expected <- n * p / sum(p)
  classes <- integer(length(p)); k <- 1; acc <- 0
  for (i in seq_along(p)) {
    classes[i] <- k; acc <- acc + expected[i]
    if (acc >= 5) { k <- k + 1; acc <- 0 }
  }
  if (acc < 5 && k > 1) classes[classes == k] <- k - 1   # pool the tail
  o <- tapply(observed, classes, sum); e <- tapply(expected, classes, sum)
  stat <- sum((o - e)^2 / e)
  list(statistic = stat, df = length(o) - 1,
       p = pchisq(stat, length(o) - 1, lower.tail = FALSE))
}

# One-sided Welch test that mean(x) > mean(y).
greater_p <- function(x, y) t.test(x, y, alternative = "greater")$p.value

ci95 <- function(x) {
  h <- qnorm(0.975) * sd(x) / sqrt(length(x))
  c(mean(x) - h, mean(x) + h)
}
