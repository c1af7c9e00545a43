# Spreadsheet price lists: loading an .ods whose sheet ends with a row repeated
# 1,048,000 times, as ODF files often do.
kastro_bench(spreadsheet kastro_costing)
