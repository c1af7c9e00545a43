# Elements: the undo copy of a whole kitchen (duplicate and free).
kastro_bench(elements kastro_model)
