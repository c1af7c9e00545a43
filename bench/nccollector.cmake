# The NC model of a board: feeding, the tool check and the drill sort.
kastro_bench(nccollector kastro_cnc)
