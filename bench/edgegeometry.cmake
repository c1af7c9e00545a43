# Edge geometry: edge bands around boards and bevels along curved outlines, as every
# board mesh rebuild runs them.
kastro_bench(edgegeometry kastro_construction_edgegeometry)
