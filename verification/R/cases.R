# The parameter sets the suite runs. Every community is built so that its
# state is known exactly: DWD rnd with Dfluc -1 gives every species exactly
# maxD x Areal^2 individuals (no fluctuation), Aggreg 0 and no habitat place
# them at random, and the sample is the whole grid (Method all, SampA =
# Areal), so the tables hold every individual after the dynamics.

param_columns <- c("label", "Areal", "SampA", "maxSa", "minSa", "StepSa",
  "IndFac", "Method", "Species", "maxD", "minD", "Dfluc", "Flucmy", "FlucStD",
  "DWD", "SWD", "Class", "SWDmy", "SWDStD", "DWDmy", "DWDStD", "Aggreg",
  "AreaHet", "RndHet", "FracM", "Scale1", "Scale2", "Birth", "mig",
  "SpecRate", "DivInd", "DFix", "GridHet", "SpecM", "Succ", "Disp", "DispSD")

# One parameter set: `species` species of `per_species` individuals each
# on an `areal` x `areal` grid.
param_set <- function(label, areal, species, per_species, ind_fac, birth,
                      spec_rate, spec_m = "p", mig = 0, disp = 0,
                      disp_sd = NA, d_fix = 0) {
  data.frame(label = label, Areal = areal, SampA = areal,
    maxSa = areal^2, minSa = 1, StepSa = 1, IndFac = ind_fac, Method = "all",
    Species = species, maxD = per_species / areal^2, minD = 0, Dfluc = -1,
    Flucmy = 0, FlucStD = 0, DWD = "rnd", SWD = "normal", Class = 1,
    SWDmy = 1, SWDStD = 1, DWDmy = 1, DWDStD = 1, Aggreg = 0, AreaHet = 0,
    RndHet = "fix", FracM = "rmd", Scale1 = 2, Scale2 = 1, Birth = birth,
    mig = mig, SpecRate = spec_rate, DivInd = "sha", DFix = d_fix,
    GridHet = "fix", SpecM = spec_m, Succ = "no", Disp = disp,
    DispSD = disp_sd, stringsAsFactors = FALSE)[param_columns]
}

# A single cell of J individuals, starting as one species or as J
# singletons; a single cell has no migration.
single_cell <- function(label, J, start, ind_fac, birth, spec_rate,
                        spec_m = "p", start_species = NULL) {
  species <- switch(start, one = 1, singletons = J, start_species)
  param_set(label, 1, species, J / species, ind_fac, birth, spec_rate, spec_m)
}

# IndFac for `efolds` relaxation times of the cell's pair identity.
relaxed_ind_fac <- function(J, birth, spec_rate, efolds) {
  fac <- identity_factors(J, birth, spec_rate)
  cycles <- efolds / -log(fac$mu * fac$c)
  signif(cycles * 2 * fac$births / J, 3)
}

relaxation_ind_fac <- function(J, birth, spec_rate) {
  relaxed_ind_fac(J, birth, spec_rate, 1)
}

# Each group is one `varokin run` of its sets with replicates; `quick`
# gives the replicates (0: left out) of the quick suite.
suite_groups <- function(quick) {
  pick <- function(full, short) if (quick) short else full
  groups <- list()
  add <- function(name, seed, replicates, sets) {
    if (replicates > 0)
      groups[[name]] <<- list(name = name, seed = seed,
                              replicates = replicates, sets = sets)
  }

  ewens_rates <- if (quick) 0.01 else c(0.005, 0.01, 0.03)
  add("ewens", 3001, pick(1000, 150), do.call(rbind, lapply(ewens_rates,
    function(v) single_cell(sprintf("moran-%g", v), 1000, "one",
                            relaxed_ind_fac(1000, 0, v, 14), 0, v))))

  tau <- relaxation_ind_fac(1000, 0, 0.01)
  times <- signif(tau * pick(c(1/8, 1/4, 1/2, 1, 2, 4), c(1/4, 1, 4)), 3)
  add("identity_moran", 3002, pick(200, 50), do.call(rbind, lapply(
    c("one", "singletons"), function(start) do.call(rbind, lapply(times,
      function(t) single_cell(sprintf("%s-%g", start, t), 1000, start, t, 0,
                              0.01))))))

  batch <- data.frame(J = c(100, 1000, 1000), birth = c(0.5, 0.1, 0.1),
                      rate = c(0.04, 0.0198, 0.0199))
  add("identity_batches", 3003, pick(200, 50), do.call(rbind, lapply(
    seq_len(nrow(batch)), function(i) {
      b <- batch[i, ]
      tau <- relaxation_ind_fac(b$J, b$birth, b$rate)
      do.call(rbind, lapply(signif(tau * pick(c(1/4, 1/2, 1, 2, 4), c(1/2, 2)), 3),
        function(t) single_cell(sprintf("J%d-B%g-v%g-%g", b$J, b$birth,
                                        b$rate, t), b$J, "one", t, b$birth,
                                b$rate)))
    })))

  drift_times <- pick(c(25, 50, 100, 200, 400, 3000), c(50, 200, 3000))
  add("drift", 3004, pick(400, 120), do.call(rbind, lapply(c(0, 0.5),
    function(b) do.call(rbind, lapply(drift_times, function(t)
      single_cell(sprintf("drift-B%g-%g", b, t), 100, "equal", t, b, 0,
                  start_species = 10))))))

  sweep <- sort(c(seq(0.002, 0.05, by = 0.002), 0.00995, 0.0101, 0.0198,
                  0.0199))
  if (quick) sweep <- c(0.004, 0.00995, 0.0101, 0.0198, 0.0199, 0.03)
  add("events", 3005, pick(5, 3), rbind(
    do.call(rbind, lapply(sweep, function(v)
      single_cell(sprintf("events-B0.1-%g", v), 1000, "one", 20.1, 0.1, v))),
    single_cell("events-B0.099-0.02", 1000, "one", 20.1, 0.099, 0.02)))

  # Grids of every DFix, and two where migration's births are many more
  # than the regular births (Birth 0: one per cell and cycle), so that the
  # speciation step's count of births shows which births it takes.
  add("conservation", 3006, pick(5, 2), rbind(
    do.call(rbind, lapply(c(0, 0.3, 1), function(dfix)
      do.call(rbind, lapply(c("uniform", "kernel"), function(k)
        do.call(rbind, lapply(c("p", "r"), function(m)
          param_set(sprintf("keep-DFix%g-%s-%s", dfix, k, m), 8, 10, 320, 20,
                    0.2, 0.002, m, mig = 0.05,
                    disp = if (k == "uniform") 1 else 0.5,
                    disp_sd = if (k == "uniform") NA else 2, d_fix = dfix))))))),
    do.call(rbind, lapply(c("p", "r"), function(m)
      param_set(sprintf("migrants-%s", m), 4, 4, 400, 10, 0, 0.1, m,
                mig = 0.05, disp = 1)))))

  # IndFac 3000 (3 / SpecRate): the whole grid's richness levels off after
  # some 600 (grid_series), the cells' composition later.
  widths <- c(0.5, 1, 2, 4)
  add("dispersal", 3007, pick(100, 0), rbind(
    do.call(rbind, lapply(widths, function(w)
      param_set(sprintf("kernel-%g", w), 12, 20, 360, 3000, 0.5, 0.001,
                mig = 0.01, disp = 0.5, disp_sd = w))),
    param_set("uniform", 12, 20, 360, 3000, 0.5, 0.001, mig = 0.01, disp = 1)))

  # Pairs that must give identical results: each set in a run of its own,
  # so that both run on the same random stream.
  same <- function(label, disp, mig)
    param_set(label, 8, 10, 320, 20, 0.2, 0.002, mig = mig, disp = disp)
  add("same-disp-0.01", 3008, 3, same("disp-0.01", 0.01, 0.01))
  add("same-disp-0.99", 3008, 3, same("disp-0.99", 0.99, 0.01))
  add("same-mig-0.001", 3008, 3, same("mig-0.001", 0.01, 0.001))

  add("fission", 3009, pick(300, 60), single_cell("fission-0.01", 1000,
    "one", relaxed_ind_fac(1000, 0, 0.01, 14), 0, 0.01, spec_m = "r"))
  groups
}
