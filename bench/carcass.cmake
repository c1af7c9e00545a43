# The carcass builder: each kind built and recalculated, and a kitchen with doors.
kastro_bench(carcass kastro_construction_carcass)
