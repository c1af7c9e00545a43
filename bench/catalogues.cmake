# Material catalogue: loading a folder layout and looking materials up by key and UID.
kastro_bench(catalogues kastro_catalogues)
