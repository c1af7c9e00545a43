# The project-wide collision test of a 30-cabinet kitchen against testing every board pair.
kastro_bench(collision kastro_scene_collision)
