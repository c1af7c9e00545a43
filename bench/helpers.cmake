# Cabinet-tree neighbours: free space left and right and the nearest board of an
# object inside an element of 60 boards, on the kernels and on model elements.
kastro_bench(helpers kastro_foundation kastro_model)
