# Board curves: rebuilding curved outlines of growing part counts.
kastro_bench(model kastro_model)
