# Take-off: the board and hardware take-off of a seeded kitchen of 300 cabinets.
kastro_bench(takeoff kastro_costing)
