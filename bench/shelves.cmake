# Shelf layouts and drawers: a relayout of ten shelves (every edit of the add-shelves
# dialog runs one) and a drawer built and recalculated.
kastro_bench(shelves kastro_construction)
