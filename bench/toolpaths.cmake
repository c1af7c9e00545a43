# Toolpath geometry: the drill tour and the pocket clearing paths.
kastro_bench(toolpaths kastro_cnc)
