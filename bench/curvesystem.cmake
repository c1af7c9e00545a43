# Curve systems: the boards of a kitchen to curve-system texts and back.
kastro_bench(curvesystem kastro_model)
