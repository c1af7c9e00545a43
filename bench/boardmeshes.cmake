# Board meshes: a kitchen's meshes built from scratch, then drawn in the GL panel.
kastro_bench(boardmeshes kastro_model kastro_render_ui)
