# The automatic adders (worktops, plinths, upstands) over a kitchen of 30 carcasses.
kastro_bench(adders kastro_construction)
