# Cutting optimiser: seeded kitchen take-offs laid out in the deterministic mode.
kastro_bench(costing kastro_costing)
