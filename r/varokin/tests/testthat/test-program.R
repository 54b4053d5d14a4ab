# Finding the program, and a failing call as an R condition.

fake_program <- function(dir, name, script) {
  path <- file.path(dir, name)
  writeLines(c("#!/bin/sh", script), path)
  Sys.chmod(path, "755")
  path
}

test_that("the program is found through the option, then VAROKIN, then the PATH", {
  dir <- withr::local_tempdir()
  option <- fake_program(dir, "by-option", "echo option")
  variable <- fake_program(dir, "by-variable", "echo variable")
  on_path <- file.path(dir, "bin")
  dir.create(on_path)
  fake_program(on_path, "varokin", "echo path")
  withr::local_envvar(PATH = paste(on_path, Sys.getenv("PATH"), sep = .Platform$path.sep))

  cases <- list(
    list(option = option, variable = variable, program = option, by = "options(varokin.path)"),
    list(option = NULL, variable = variable, program = variable, by = "the environment variable VAROKIN"),
    list(option = NULL, variable = "", program = file.path(on_path, "varokin"), by = "the PATH")
  )
  for (case in cases) {
    withr::local_options(varokin.path = case$option)
    withr::local_envvar(VAROKIN = case$variable)
    found <- vk_program()
    expect_equal(as.character(found), normalizePath(case$program))
    expect_equal(attr(found, "found_by"), case$by)
  }
})

test_that("no program anywhere is one error naming all three places", {
  withr::local_options(varokin.path = NULL)
  withr::local_envvar(VAROKIN = "", PATH = withr::local_tempdir())
  error <- expect_error(vk_program(), class = "varokin_not_found")
  expect_match(conditionMessage(error), "options(varokin.path", fixed = TRUE)
  expect_match(conditionMessage(error), "environment variable VAROKIN", fixed = TRUE)
  expect_match(conditionMessage(error), "PATH", fixed = TRUE)
})

test_that("a place that names no executable is an error, not passed over for the next", {
  dir <- withr::local_tempdir()
  plain <- file.path(dir, "not-executable")
  writeLines("text", plain)
  withr::local_envvar(VAROKIN = fake_program(dir, "varokin", "echo ok"))
  for (wrong in c(plain, file.path(dir, "missing"), dir)) {
    withr::local_options(varokin.path = wrong)
    expect_error(vk_program(), sprintf("options(varokin.path) names '%s'", wrong), fixed = TRUE,
                 class = "varokin_not_found")
  }
})

test_that("a call that ends with a status other than 0 carries the last line, the status and every line", {
  dir <- withr::local_tempdir()
  withr::local_options(varokin.path = fake_program(dir, "varokin", c(
    "echo 'varokin run: task 1 of 2' >&2", "echo 'varokin run: set 2 stopped: not enough memory' >&2",
    "exit 1"
  )))
  error <- expect_error(varokin:::program_call(c("run", "p.csv"), quiet = TRUE), class = "varokin_failure")
  expect_equal(conditionMessage(error), "varokin run: set 2 stopped: not enough memory")
  expect_equal(error$status, 1)
  expect_equal(error$stderr, c("varokin run: task 1 of 2", "varokin run: set 2 stopped: not enough memory"))
  expect_equal(error$args, c("run", "p.csv"))
})

test_that("what the program says on standard error is shown as messages while it runs, and quiet hides it", {
  dir <- withr::local_tempdir()
  withr::local_options(varokin.path = fake_program(dir, "varokin", c("echo one >&2", "echo two >&2", "echo out")))
  expect_message(expect_message(result <- varokin:::program_call("x"), "one"), "two")
  expect_equal(result$stdout, "out")
  expect_silent(varokin:::program_call("x", quiet = TRUE))
})

test_that("the version is the program's", {
  skip_without_program()
  expect_match(vk_version(), "^[0-9]+[.][0-9]+[.][0-9]+$")
})
