# Sketch: the crossing finder over 400 line and arc segments, and a dimension's value text.
kastro_bench(sketch kastro_drafting_sketch)
