# A writer's board copy turned onto the table, and the CNC preview's thumbnails.
kastro_bench(cnc kastro_cnc)
