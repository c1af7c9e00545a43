# A writer's board copy turned onto the table, the CNC preview's thumbnails and a
# CNC run over a kitchen.
kastro_bench(cnc kastro_cnc kastro_cnc_writers)
