# Element recalculation: every cabinet of a kitchen resized and recalculated through the queue.
kastro_bench(recalc kastro_model)
