# Report tables: all project tables of a kitchen, and sorting a large table.
kastro_bench(reports kastro_reports)
