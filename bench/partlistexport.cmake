# Part-list export: 20,000 rows built and written plain, and through a template.
kastro_bench(partlistexport kastro_reports)
