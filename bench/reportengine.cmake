# The report engine: a part list of 10,000 rows prepared, and written to PDF.
kastro_bench(reportengine kastro_reports_engine)
