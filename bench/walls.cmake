# Walls: one drag step (room bounds, collision test, snap search) in a free project of
# 300 cabinets.
kastro_bench(walls kastro_drafting_walls)
