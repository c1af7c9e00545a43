kastro_bench(meshes kastro_render)
