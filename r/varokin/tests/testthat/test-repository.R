# The repository's licence and citation name the program as it is.

test_that("LICENSE, CITATION.cff, web/package.json and the package agree with the program's version and licence", {
  cmake <- readLines(repository_file("CMakeLists.txt"))
  version <- sub(".*project\\(varokin VERSION ([0-9.]+).*", "\\1", grep("project\\(varokin VERSION", cmake, value = TRUE))
  expect_length(version, 1)

  citation <- readLines(repository_file("CITATION.cff"))
  expect_true(sprintf("version: \"%s\"", version) %in% citation)
  expect_true("title: varokin" %in% citation)
  expect_true("license: MIT" %in% citation)

  licence <- readLines(repository_file("LICENSE"))
  expect_equal(licence[1], "MIT License")
  expect_true(any(grepl("Permission is hereby granted, free of charge", licence, fixed = TRUE)))

  web <- jsonlite::fromJSON(repository_file("web", "package.json"))
  expect_equal(web$license, "MIT")

  description <- read.dcf(repository_file("r", "varokin", "DESCRIPTION"))
  expect_equal(unname(description[, "Version"]), version)
  expect_equal(unname(description[, "License"]), "MIT + file LICENSE")
})
