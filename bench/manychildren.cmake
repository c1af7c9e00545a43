# Reading and recalculating an element of thousands of children, of one name or of
# distinct names: the time must grow about as the number of children.
kastro_bench(manychildren kastro_projectfiles)
