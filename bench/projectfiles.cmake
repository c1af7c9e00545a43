# Project files: loading and saving a 30-cabinet project beside pugixml's raw parse
# and save of the same file.
kastro_bench(projectfiles kastro_projectfiles)
