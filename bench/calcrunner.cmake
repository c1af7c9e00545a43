# Costing run: a typical template tree over the take-off of a seeded 300-cabinet kitchen.
kastro_bench(calcrunner kastro_costing)
