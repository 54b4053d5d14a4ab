library(testthat)
library(varokin)

test_check("varokin")
