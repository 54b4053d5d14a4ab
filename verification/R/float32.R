# Single-precision arithmetic as the program does it. The program keeps its
# rates, cell totals and products in 32-bit floats, and its counting rules
# (births per turn, speciation events per cycle, the end of a run) compare
# such floats; the predictions of the suite repeat that arithmetic exactly.

# The nearest single-precision value of x (ties to even), as a double.
f32 <- function(x) {
  out <- x
  nz <- is.finite(x) & x != 0
  ax <- abs(x[nz])
  e <- floor(log2(ax))
  e <- ifelse(2^e > ax, e - 1, ifelse(2^(e + 1) <= ax, e + 1, e))
  ulp <- 2^(pmax(e, -126) - 23)
  # ax / ulp is exact (a power-of-two scaling); R's round() goes to even.
  out[nz] <- sign(x[nz]) * round(ax / ulp) * ulp
  out
}

# Products and sums evaluated one operation at a time in float.
f32_mul <- function(a, b) f32(f32(a) * f32(b))
f32_add <- function(a, b) f32(f32(a) + f32(b))

# Nearest integer, halves away from zero.
round_half_away <- function(x) sign(x) * floor(abs(x) + 0.5)

# P(u < x) for the program's uniform value u, a multiple of 2^-24 in [0, 1).
uniform_below <- function(x) {
  ifelse(x <= 0, 0, ifelse(x >= 1, 1, ceiling(x * 2^24) / 2^24))
}
