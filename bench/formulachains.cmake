# Reading and recalculating an element whose children each take their width from the
# next: the time must grow about as the chain's length, and a ring must end at once.
kastro_bench(formulachains kastro_projectfiles)
