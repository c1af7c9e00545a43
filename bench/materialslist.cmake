# The materials window's listing: a group's materials under a thickness filter and the search over the groups.
kastro_bench(materialslist kastro_catalogues)
