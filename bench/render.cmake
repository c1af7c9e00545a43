kastro_bench(render kastro_render_ui)
